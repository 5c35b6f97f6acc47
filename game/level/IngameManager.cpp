#include "game/level/IngameManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/storage/KeyValueStore.h"
#include "game/ads/AdManager.h"
#include "game/level/LevelTable.h"
#include "game/level/PathPlanner.h"
#include "game/player/EnemyController.h"
#include "game/player/PlayerController.h"
#include "game/services/CoinManager.h"
#include "game/services/LeaderboardManager.h"
#include "game/services/PlayerPrefsKeys.h"
#include "game/services/ServicesManager.h"
#include "game/services/SoundManager.h"
#include "game/services/StoredNumbers.h"
#include "game/track/PoolManager.h"
#include "game/ui/ViewManager.h"

namespace Tarnwick {

namespace {

// Brings an object that waits inactive for the end of the path to life once and puts it away
// again, before the first frame: its components wake and make what the engine keeps for them
// (the Bullet objects of its colliders and body, the room of its trails and particles) now
// rather than in the frame the finish is placed.
void WakeAndPutAway(engine::GameObject* object) {
    if (object != nullptr) {
        object->SetActive(true);
        object->SetActive(false);
    }
}

SoundManager* Sound() {
    ServicesManager* services = ServicesManager::Instance();
    return services != nullptr ? services->SoundManager() : nullptr;
}

}  // namespace

engine::Vec4 IngameManager::GetDrawColor() const {
    return currentLevelConfigs_ != nullptr ? currentLevelConfigs_->PencilDrawColor()
                                           : LevelConfiguration().PencilDrawColor();
}

float IngameManager::PathProgress() const {
    const PlayerController* player = PlayerController::Instance();
    if (player == nullptr) {
        return 0.0f;
    }
    if (player->IsReachedFinishLine()) {
        return 1.0f;
    }
    const float length = builder_.FinishDistance();
    return length > 0.0f ? std::clamp(player->DistanceRun() / length, 0.0f, 1.0f) : 0.0f;
}

void IngameManager::Awake() {
    if (IngameManager* older = instance_.Get(); older && older != this) {
        engine::DestroyImmediate(older->gameObject());
    }
    instance_ = this;
    IngameLevel::SetCurrent(this);
}

void IngameManager::OnDestroy() {
    if (instance_.Get() == this) {
        instance_ = nullptr;
    }
    if (IngameLevel::Current() == this) {
        IngameLevel::SetCurrent(nullptr);
    }
}

void IngameManager::Start() {
    engine::Time::SetTargetFrameRate(60);
    // What the pencil touches is found by overlap tests made once per update against thin
    // shapes: a corner's entry wall and the finish are 1 unit deep, an item's box, a gate's
    // sphere and an obstacle's moving parts not much more. A slow frame (a phone stalls for a
    // notification; the engine allows up to 1/3 s) would carry the pencil, or a saw blade or a
    // spinner's bar, past them unseen. So the engine plays a long frame as several update steps
    // of at most the 1/60 s the level is balanced for and draws it once: every piece, moving
    // ones included, moves and is tested exactly as at 60 frames per second, and a frame of
    // 1/60 s or less runs as one step, as before. Sweeping each probe over the frame's motion
    // would cover the pencil's run but not a blade or bar that moves too, and would need each
    // piece's test rewritten.
    engine::Time::SetMaxUpdateStep(kLevelUpdateStep);
    if (ServicesManager* services = ServicesManager::Instance();
        services && services->CoinManager()) {
        services->CoinManager()->SetCollectedCoins(0);
    }
    StartTask(CRShowViewWithDelay(ViewType::INGAME_VIEW, 0.0f));
    isRevived_ = false;
    WakeAndPutAway(finishPlatformTrans);
    WakeAndPutAway(rivalObject);
    currentLevel_ = testingLevel != 0 ? testingLevel : StoredNumbers::SavedLevel();
    currentLevelConfigs_ = ChooseConfiguration();
    if (currentLevelConfigs_ == nullptr) {
        engine::LogError("Ingame: no level table entry for level " + std::to_string(currentLevel_) +
                         "; the level does not start");
        return;
    }
    if (backgroundMaterial != nullptr) {
        backgroundMaterial->SetColor("_TopColor", currentLevelConfigs_->BackgroundTopColor());
        backgroundMaterial->SetColor("_BottomColor", currentLevelConfigs_->BackgroundBottomColor());
    }
    if (BeginPath()) {
        Invoke(&IngameManager::PlayingGame, kPlayingDelay);
    }
}

const LevelConfiguration* IngameManager::ChooseConfiguration() const {
    if (const LevelConfiguration* entry = LevelTable::Find(listLevelConfiguration, currentLevel_)) {
        return entry;
    }
    return listLevelConfiguration.empty() ? nullptr : &listLevelConfiguration.back();
}

bool IngameManager::BeginPath() {
    PlayerController* player = PlayerController::Instance();
    PoolManager* pools = PoolManager::Instance();
    if (player == nullptr || pools == nullptr) {
        engine::LogError("Ingame: the scene has no player pencil or no pool manager");
        return false;
    }
    player->SetPlayerParams(PathPlanner::DrawPlayerParams(*currentLevelConfigs_));
    platformSize_ = pools->PlatformSize();
    TrackBuilder::Scene scene;
    scene.pools = pools;
    scene.finishPlatform = finishPlatformTrans;
    scene.rival = rivalObject;
    scene.runner = player;
    if (rivalObject != nullptr) {
        engine::Ref<EnemyController> rival = rivalObject->GetComponent<EnemyController>();
        scene.setUpRival = [rival](int enemyLength) {
            if (EnemyController* enemy = rival.Get()) {
                enemy->OnSetup(enemyLength);
            }
        };
    }
    builder_.Begin(scene, *currentLevelConfigs_, PathPlanner::PlanPlatforms(*currentLevelConfigs_),
                   player->transform().Position(), platformSize_);
    // One more than are laid ahead: a passed platform is freed after its successor is laid.
    builder_.PreparePools(initialPlatformAmount + 1);
    for (int i = 0; i < initialPlatformAmount; ++i) {
        builder_.CreateNextPlatform();
    }
    return true;
}

void IngameManager::SetIngameState(Tarnwick::IngameState state) {
    if (state == ingameState_) {
        return;
    }
    ingameState_ = state;
    IngameStateChanged.Raise(state);
}

void IngameManager::PlayingGame() {
    SetIngameState(IngameState::Ingame_Playing);
    SoundManager* sound = Sound();
    if (!isRevived_) {
        if (sound != nullptr && currentLevelConfigs_ != nullptr) {
            sound->PlayMusic(currentLevelConfigs_->BackgroundMusicClip(), kMusicFadeTime);
        }
        return;
    }
    StartTask(CRShowViewWithDelay(ViewType::INGAME_VIEW, 0.0f));
    if (sound != nullptr) {
        sound->ResumeMusic(kMusicFadeTime);
    }
}

void IngameManager::HandlePlayerDied() {
    ServicesManager* services = ServicesManager::Instance();
    AdManager* ads = services != nullptr ? services->AdManager() : nullptr;
    if (!isRevived_ && ads != nullptr && ads->IsRewardedVideoAdReady()) {
        Revive();
        return;
    }
    SetIngameState(IngameState::Ingame_GameOver);
    StartTask(CRShowViewWithDelay(ViewType::ENDGAME_VIEW, 1.0f));
    StopMusicAndPlayFailed();
    SaveProgress();
}

void IngameManager::Revive() {
    SetIngameState(IngameState::Ingame_Revive);
    StartTask(CRShowViewWithDelay(ViewType::REVIVE_VIEW, 1.0f));
    if (SoundManager* sound = Sound()) {
        sound->PauseMusic(kMusicFadeTime);
    }
}

void IngameManager::SetContinueGame() {
    isRevived_ = true;
    Invoke(&IngameManager::PlayingGame, kContinueDelay);
}

void IngameManager::GameOver() {
    SetIngameState(IngameState::Ingame_GameOver);
    StartTask(CRShowViewWithDelay(ViewType::ENDGAME_VIEW, 0.25f));
    StopMusicAndPlayFailed();
    SaveProgress();
}

void IngameManager::CompletedLevel() {
    SetIngameState(IngameState::Ingame_CompleteLevel);
    StartTask(CRShowViewWithDelay(ViewType::ENDGAME_VIEW, 1.0f));
    if (SoundManager* sound = Sound()) {
        sound->StopMusic(kMusicFadeTime);
        sound->PlaySound(sound->LevelCompleted());
    }
    for (engine::ParticleSystem* confetti : confettiEffects) {
        confetti->Play();
    }
    if (testingLevel != 0) {
        SaveProgress();
        return;
    }
    engine::KeyValueStore& store = engine::KeyValueStore::Current();
    // Read with the same default as the level start, so that a level begun on a fresh store
    // (not through the home screen, which stores 1 first) is not played again; the last level
    // number stays the last instead of wrapping around.
    store.SetInt(PlayerPrefsKeys::PPK_SAVED_LEVEL,
                 engine::SaturatingAdd(StoredNumbers::SavedLevel(), 1));
    SaveProgress();
    ServicesManager* services = ServicesManager::Instance();
    if (!store.GetString(PlayerPrefsKeys::PPK_SAVED_USER_NAME).empty() && services != nullptr &&
        services->LeaderboardManager() != nullptr) {
        services->LeaderboardManager()->SetPlayerLeaderboardData();
    }
}

// The store saves by itself only after its writes have waited a while in real time; the end
// of a level is where the player's progress (the level, the coins banked so far) must not be
// lost to a crash or a killed app.
void IngameManager::SaveProgress() {
    engine::KeyValueStore::Current().Flush();
}

void IngameManager::StopMusicAndPlayFailed() {
    if (SoundManager* sound = Sound()) {
        sound->StopMusic(kMusicFadeTime);
        sound->PlaySound(sound->LevelFailed());
    }
}

engine::FrameTask IngameManager::CRShowViewWithDelay(ViewType viewType, float delay) {
    co_await engine::WaitSeconds(delay);
    if (ViewManager* views = ViewManager::Instance()) {
        views->OnShowView(viewType);
    }
}

}  // namespace Tarnwick
