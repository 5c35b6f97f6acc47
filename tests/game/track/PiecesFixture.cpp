/*
 * Drives the real "Ingame" scene on a stepped test engine, so that tests can put single track
 * pieces on a level and check what they do. The constructor prepares the store, the engine systems
 * and the scenes. A test then starts a level, places pieces taken from the scene's pools, steps
 * time, and reads back segments, coins or recorded sounds. A level has to be started before pieces
 * are placed, because the pools and the player come from the loaded scene.
 */
#include "tests/game/track/PiecesFixture.h"

#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/storage/KeyValueStore.h"
#include "game/level/PlayerParams.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/ServicesSettings.h"
#include "game/services/CoinManager.h"
#include "game/services/ServicesManager.h"
#include "game/track/BoosterController.h"
#include "game/track/DetractorController.h"
#include "game/track/ItemController.h"
#include "game/ui/LoadingManager.h"
#include "tests/game/level/TrackFixture.h"

namespace Tarnwick {

namespace {

// Leaves OnSetup to the caller, since boosters and detractors need an amount and items do not. The
// piece is already in place and active when its set-up runs.
template <class Piece>
void PlaceLikeAPlatform(Piece& piece, const engine::Vec3& position) {
    piece.transform().SetPosition(position);
    piece.transform().SetForward(engine::kVec3Forward);
    piece.gameObject().SetActive(true);
}

}  // namespace

nlohmann::json PiecesFixture::EmptyLongPath() {
    nlohmann::json entry = ValidLevelEntry();
    // Minimum and maximum are both 0, so a draw between them can only give 0; "CoinItemAmount"
    // sets minCoinItemAmount and maxCoinItemAmount.
    for (const char* field : {"CoinItemAmount", "PencilItemAmount", "BoosterAmount",
                              "DetractorAmount", "ObstacleAmount"}) {
        entry[std::string("min") + field] = 0;
        entry[std::string("max") + field] = 0;
    }
    entry["magnetItemFrequency"] = 0.0;
    entry["shieldItemFrequency"] = 0.0;
    entry["minTotalPlatformAmount"] = entry["maxTotalPlatformAmount"] = 200;
    return entry;
}

PiecesFixture::PiecesFixture() {
    engine::KeyValueStore::SetCurrent(&store_);
    LoadingManager::SetTargetScene("");
    engine::Engine& engine = harness_.GetEngine();
    engine.AddSystem(audio_);
    engine.AddSystem(physics_);
    engine.AddSystem(input_);
    // Static, so the settings are loaded once per process and outlive each fixture that registers
    // scenes with them.
    static const ServicesSettings settings = ServicesSettings::Load();
    RegisterScenes(engine.Scenes(), settings);
    // A fixed seed gives each test the same sequence of random draws on every run.
    engine::Random::Seed(20261223);
}

PiecesFixture::~PiecesFixture() {
    // Scenes go first, while the store is still current for whatever their teardown runs.
    harness_.GetEngine().Scenes().UnloadAll();
    engine::KeyValueStore::SetCurrent(nullptr);
}

void PiecesFixture::StartLevel(const nlohmann::json& entry, const PlayerParams& playerParams) {
    harness_.LoadScene("Ingame");
    // Must come after the load, which creates the manager, and before the first step, so that
    // frame already sees this single configuration.
    Manager().listLevelConfiguration = {MakeConfiguration(entry)};
    Step();
    Player().SetPlayerParams(playerParams);
}

void PiecesFixture::StartPlaying() {
    StartLevel();
    StepSeconds(IngameManager::kPlayingDelay + 1.0);
    // A failed ASSERT leaves only this function; the calling test carries on.
    ASSERT_EQ(Player().GetPlayerState(), PlayerState::Player_Living);
    ASSERT_EQ(Segments(), Player().initialBodyAmount);
}

SoundManager& PiecesFixture::Sound() {
    return *ServicesManager::Instance()->SoundManager();
}

CoinManager& PiecesFixture::Coins() {
    return *ServicesManager::Instance()->CoinManager();
}

int PiecesFixture::Segments() {
    // One segment is one unit of y scale. Rounding keeps 2.9999 at 3, where a plain cast would
    // give 2.
    return static_cast<int>(std::lround(Player().pencilBodyTrans->LocalScale().y));
}

ItemController& PiecesFixture::PlaceItem(ItemType itemType, const engine::Vec3& position) {
    ItemController& item = Pools().GetItemController(itemType);
    PlaceLikeAPlatform(item, position);
    item.OnSetup();
    return item;
}

BoosterController& PiecesFixture::PlaceBooster(const engine::Vec3& position, int amount) {
    BoosterController& booster = Pools().GetBoosterController();
    PlaceLikeAPlatform(booster, position);
    booster.OnSetup(amount);
    return booster;
}

DetractorController& PiecesFixture::PlaceDetractor(const engine::Vec3& position, int amount) {
    DetractorController& detractor = Pools().GetDetractorController();
    PlaceLikeAPlatform(detractor, position);
    detractor.OnSetup(amount);
    return detractor;
}

int PiecesFixture::TimesPlayed(const SoundManager::Clip& clip) {
    int times = 0;
    for (const engine::AudioCall& call : audio_.Recorder()->Calls()) {
        // Clips are matched by name, so different clips sharing a name are counted together.
        if (call.action == engine::AudioAction::PlayOneShot && call.clip == clip->Name()) {
            ++times;
        }
    }
    return times;
}

void PiecesFixture::ClearSounds() {
    audio_.Recorder()->Clear();
}

}  // namespace Tarnwick
