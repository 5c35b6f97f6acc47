/*
 * Drives the HUD of a level and the level's pause. OnShow prepares one showing, then it and
 * LateUpdate go through the same three refresh steps, which read the level, the player and the
 * coins afresh and accept that these singletons may be absent. Flags hold the hint and the
 * winner's banner, so their one-time work is not repeated every frame. PauseGame records the
 * running time scale together with paused_ and EndPause gives it back; OnClose calls EndPause too,
 * so a HUD closed during a pause does not leave time stopped.
 */
#include "game/ui/IngameViewController.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/level/IngameManager.h"
#include "game/player/EnemyController.h"
#include "game/player/PlayerController.h"
#include "game/services/CoinManager.h"
#include "game/services/ComfortManager.h"
#include "game/services/PlayerPrefsKeys.h"
#include "game/services/ServicesManager.h"
#include "game/services/SoundManager.h"

namespace Tarnwick {

namespace {

// The bar shows the share of time left: 3 out of 12 gives a fill of 0.25. maxActiveTime is the
// divisor, so it must be above zero.
void ShowModePanel(engine::RectTransform* panel, engine::UiImage* slider, float maxActiveTime,
                   float currentActiveTime) {
    if (!panel->gameObject().ActiveInHierarchy()) {
        panel->gameObject().SetActive(true);
    }
    slider->SetFillAmount(currentActiveTime / maxActiveTime);
}

// The bar is left full, so the remainder of the ended mode does not stay on it.
void HideModePanel(engine::RectTransform* panel, engine::UiImage* slider) {
    panel->gameObject().SetActive(false);
    slider->SetFillAmount(1.0f);
}

// Null when there are no services; callers test for it, so pausing and resuming also work without
// sound.
SoundManager* Sound() {
    ServicesManager* services = ServicesManager::Instance();
    return services != nullptr ? services->SoundManager() : nullptr;
}

// Runs every frame for some panels, so it acts only on a change. It compares the object's own
// flag, not its visibility, so a hidden parent does not cause repeated calls. A null rect is
// skipped.
void SetShown(engine::RectTransform* rect, bool shown) {
    if (rect != nullptr && rect->gameObject().ActiveSelf() != shown) {
        rect->gameObject().SetActive(shown);
    }
}

// The hand sways this far either side of its place, this many times a second.
constexpr float kHandSway = 90.0f;
constexpr float kHandSwaysPerSecond = 0.6f;
constexpr float kWinnerPopTime = 0.3f;

}  // namespace

// After a revive the mode bars keep what they showed; they reappear when their count-downs
// next report. Shown outside a level (no in-game manager) the view reads as a fresh start.
void IngameViewController::OnShow() {
    // The slide starts where the panel stands, which after OnClose is y = 150, and ends at y =
    // -10; x is kept.
    const engine::Vec2 position = lelfPanelTrans->AnchoredPosition();
    MoveRectTransform(*lelfPanelTrans, position, {position.x, -10.0f}, 0.5f);
    const IngameManager* level = IngameManager::Instance();
    if (level != nullptr) {
        levelText->SetText("Level: " + std::to_string(level->CurrentLevel()));
    }
    if (level == nullptr || !level->IsRevived()) {
        HideModePanel(magnetModePanelTrans, magnetModeSlider);
        HideModePanel(shieldModePanelTrans, shieldModeSlider);
    }
    // Decided once per showing; from here on only RefreshSteerHint changes it, by clearing it.
    hintWanted_ =
        level != nullptr && level->CurrentLevel() == 1 &&
        engine::KeyValueStore::Current().GetInt(PlayerPrefsKeys::PPK_STEER_HINT_DONE) == 0;
    // Refreshing at once replaces what an earlier showing left behind; outside a race this also
    // takes down an old winner's banner.
    RefreshLevelCounters();
    RefreshFinishRace();
    RefreshSteerHint();
}

void IngameViewController::LateUpdate() {
    RefreshLevelCounters();
    RefreshFinishRace();
    RefreshSteerHint();
}

// The small amount taken off absorbs float error: 3.00005 becomes 2.99995 and shows 3 instead of
// 4, while 2.3 still shows 3.
int IngameViewController::RaceLength(float bodyLength) {
    return bodyLength > 0.0f ? static_cast<int>(std::ceil(bodyLength - 1e-4f)) : 0;
}

// Without services the count is 0 and without a level the bar is empty, so values of an earlier
// level do not stay up.
void IngameViewController::RefreshLevelCounters() {
    const ServicesManager* services = ServicesManager::Instance();
    const CoinManager* coins = services != nullptr ? services->CoinManager() : nullptr;
    ShowCount(*levelCoinsText, coins != nullptr ? coins->CollectedCoins() : 0, shownCoins_);
    const IngameManager* level = IngameManager::Instance();
    progressSlider->SetFillAmount(level != nullptr ? level->PathProgress() : 0.0f);
}

void IngameViewController::RefreshFinishRace() {
    const PlayerController* player = PlayerController::Instance();
    const bool racing = player != nullptr && player->IsDrawingAtFinish();
    SetShown(racePanelTrans, racing);
    // Leaving the race also clears winnerShown_, so the next race can announce its own winner.
    if (!racing) {
        SetShown(winnerPanelTrans, false);
        winnerShown_ = false;
        return;
    }
    // A missing rival has length 0 and counts as out, which makes the player the winner.
    const EnemyController* rival = player->enemyController;
    ShowCount(*playerLengthText, RaceLength(player->BodyLength()), shownPlayerLength_);
    ShowCount(*rivalLengthText, RaceLength(rival != nullptr ? rival->BodyLength() : 0.0f),
              shownRivalLength_);
    // The race's rule: the pencil wins when the rival is out by the time its own body is.
    const bool rivalOut = rival == nullptr || rival->IsDoneDrawing();
    // The first result stands, even when the other pencil runs out later. If both are out in the
    // same frame, rivalOut is true and the player wins.
    if (!winnerShown_ && (rivalOut || player->IsDoneDrawing())) {
        ShowWinner(rivalOut);
    }
}

void IngameViewController::ShowWinner(bool playerWins) {
    winnerShown_ = true;
    winnerText->SetText(playerWins ? kPlayerWins : kRivalWins);
    winnerBadge->SetColor(playerWins ? playerWinsColor : rivalWinsColor);
    SetShown(winnerPanelTrans, true);
    if (!ComfortManager::ReducedMotion()) {
        ScaleRectTransform(*winnerPanelTrans, {0.4f, 0.4f}, {1, 1}, kWinnerPopTime);
    } else {
        // Without the pop the full size is set outright, whatever scale the banner had before.
        winnerPanelTrans->SetLocalScale({1, 1, 1});
    }
}

// Shown until the player first steers; that is stored, so no later level shows it.
void IngameViewController::RefreshSteerHint() {
    const PlayerController* player = PlayerController::Instance();
    // Clearing hintWanted_ along with the store write means the flag is written once, not in every
    // frame after the first steer.
    if (hintWanted_ && player != nullptr && player->HasSteered()) {
        hintWanted_ = false;
        engine::KeyValueStore::Current().SetInt(PlayerPrefsKeys::PPK_STEER_HINT_DONE, 1);
    }
    SetShown(steerHintTrans, hintWanted_);
    if (!hintWanted_) {
        return;
    }
    // One full sway takes 1 / 0.6, about 1.67 s: at 0.42 s the sine is close to 1 and the hand
    // stands near x = 90. Only x changes, and with reduced motion it rests at 0.
    hintTime_ += engine::Time::DeltaTime();
    const float sway =
        !ComfortManager::ReducedMotion()
            ? kHandSway * std::sin(hintTime_ * kHandSwaysPerSecond * 2.0f * engine::kPi)
            : 0.0f;
    steerHandTrans->SetAnchoredPosition({sway, steerHandTrans->AnchoredPosition().y});
}

void IngameViewController::OnClose() {
    // The time scale is global, so the pause has to end here or whatever follows would start with
    // time stopped.
    EndPause();
    lelfPanelTrans->SetAnchoredPosition({lelfPanelTrans->AnchoredPosition().x, 150.0f});
    magnetModePanelTrans->gameObject().SetActive(false);
    shieldModePanelTrans->gameObject().SetActive(false);
    gameObject().SetActive(false);
}

// After HOME the level is still paused, so back leads to the resume handler, which ignores it
// while the scene loads.
void IngameViewController::OnBack() {
    if (paused_) {
        OnClickResumeButton();
    } else {
        PauseGame();
    }
}

// Acts on the return to the app, when paused is false; PauseGame itself ignores levels that are
// not playing.
void IngameViewController::OnApplicationPause(bool paused) {
    if (!paused) {
        PauseGame();
    }
}

// The music stops at once: a fade runs on game time, which the pause stops.
void IngameViewController::PauseGame() {
    const IngameManager* level = IngameManager::Instance();
    // A second pause must not get past this check: it would record the time scale 0, and EndPause
    // would then leave the level frozen.
    if (paused_ || level == nullptr || level->IngameState() != IngameState::Ingame_Playing) {
        return;
    }
    paused_ = true;
    timeScaleBeforePause_ = engine::Time::TimeScale();
    engine::Time::SetTimeScale(0.0f);
    if (SoundManager* sound = Sound()) {
        sound->PauseMusic(0.0f);
    }
    pausePanelTrans->gameObject().SetActive(true);
}

void IngameViewController::OnClickResumeButton() {
    // Once HOME has started a scene change, resuming would set the level running again on its way
    // out.
    if (!paused_ || IsLoadingScene()) {
        return;
    }
    PlayButtonSound();
    // Time has to run again before the music returns, because its fade runs on game time.
    EndPause();
    if (SoundManager* sound = Sound()) {
        sound->ResumeMusic(IngameManager::kMusicFadeTime);
    }
}

// The level stays still until the "Loading" scene replaces it (a wait of 0 ends in the next
// frame whatever the time scale), so it can neither end nor pay anything on the way out.
void IngameViewController::OnClickHomeButton() {
    // A second press while the scene loads is ignored. The pause is not ended here; OnClose does
    // that.
    if (!paused_ || IsLoadingScene()) {
        return;
    }
    PlayButtonSound();
    if (SoundManager* sound = Sound()) {
        sound->StopMusic(0.0f);
    }
    LoadScene("Home", 0.0f);
}

// Without a pause the recorded scale is just the default or a leftover, and writing it would
// overwrite the scale in use. The music is left to the caller.
void IngameViewController::EndPause() {
    if (!paused_) {
        return;
    }
    paused_ = false;
    engine::Time::SetTimeScale(timeScaleBeforePause_);
    pausePanelTrans->gameObject().SetActive(false);
}

void IngameViewController::UpdateMagnetModeActiveTime(float maxActiveTime,
                                                      float currentActiveTime) {
    ShowModePanel(magnetModePanelTrans, magnetModeSlider, maxActiveTime, currentActiveTime);
}

void IngameViewController::DisableMagnetModePanel() {
    HideModePanel(magnetModePanelTrans, magnetModeSlider);
}

// Works on its own panel and bar, so both modes can show at the same time.
void IngameViewController::UpdateShieldModeActiveTime(float maxActiveTime,
                                                      float currentActiveTime) {
    ShowModePanel(shieldModePanelTrans, shieldModeSlider, maxActiveTime, currentActiveTime);
}

void IngameViewController::DisableShieldModePanel() {
    HideModePanel(shieldModePanelTrans, shieldModeSlider);
}

}  // namespace Tarnwick
