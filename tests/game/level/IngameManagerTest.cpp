#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/storage/SqliteStore.h"
#include "game/level/IngameManager.h"
#include "game/level/PlatformController.h"
#include "game/services/PlayerPrefsKeys.h"
#include "tests/game/player/IngameFixture.h"

namespace Tarnwick {

namespace {

using IngameManagerTest = IngameFixture;

TEST_F(IngameManagerTest, LevelStartsPlayingAfterItsDelayWithOneEvent) {
    StartLevel();
    EXPECT_EQ(engine::Time::TargetFrameRate(), 60);
    EXPECT_EQ(Manager().IngameState(), IngameState::Ingame_GameOver);
    EXPECT_EQ(IngameLevel::Current(), &Manager());
    EXPECT_EQ(Player().GetPlayerState(), PlayerState::Player_Prepare);

    harness_.StepSeconds(0.1, kFrameTime);
    EXPECT_TRUE(states_.empty());
    EXPECT_EQ(Player().MovementSpeed(), 0.0f);

    harness_.StepSeconds(0.1, kFrameTime);
    EXPECT_EQ(states_, std::vector<IngameState>{IngameState::Ingame_Playing});
    EXPECT_EQ(Manager().IngameState(), IngameState::Ingame_Playing);
    EXPECT_EQ(Player().GetPlayerState(), PlayerState::Player_Living);
}

TEST_F(IngameManagerTest, StartUsesTheSavedLevelAndBuildsTheFirstPlatforms) {
    store_.SetInt(PlayerPrefsKeys::PPK_SAVED_LEVEL, 4);
    StartLevel(QuietEntry(), 3);
    EXPECT_EQ(Manager().CurrentLevel(), 4);
    EXPECT_EQ(Manager().PlatformSize(), Pools().PlatformSize());
    EXPECT_EQ(Manager().Builder().PlatformParamsIndex(), 3);
    EXPECT_EQ(Manager().Builder().ListPlatformParams().size(), 12u);
    EXPECT_EQ(Player().PlayerParamsConfig().PlayerMovementSpeed(), kMovementSpeed);
    EXPECT_EQ(Player().PlayerParamsConfig().PlayerSteeringSpeed(), kSteeringSpeed);
}

TEST_F(IngameManagerTest, StateChangesRaiseOnlyRealChanges) {
    StartLevel();
    StartRunning();
    Manager().GameOver();
    Manager().GameOver();
    EXPECT_EQ(states_, (std::vector<IngameState>{IngameState::Ingame_Playing,
                                                 IngameState::Ingame_GameOver}));
}

TEST_F(IngameManagerTest, DeathWithoutARewardedVideoEndsTheLevel) {
    StartLevel();
    StartRunning();
    Manager().HandlePlayerDied();
    EXPECT_EQ(Manager().IngameState(), IngameState::Ingame_GameOver);
    EXPECT_FALSE(Manager().IsRevived());
}

TEST_F(IngameManagerTest, CompletingALevelAdvancesTheSavedLevelUnlessTesting) {
    struct Case {
        int testingLevel;
        int savedBefore;
        int savedAfter;
    };
    // savedBefore 0: a fresh store, where the level played was level 1. The last level
    // number stays the last; a stored level below 1 (an edited store) is played as level 1.
    for (const Case& c : {Case{0, 2, 3}, Case{7, 2, 2}, Case{0, 0, 2},
                          Case{0, 2147483647, 2147483647}, Case{0, -5, 2}}) {
        SCOPED_TRACE(c.testingLevel);
        if (c.savedBefore != 0) {
            store_.SetInt(PlayerPrefsKeys::PPK_SAVED_LEVEL, c.savedBefore);
        } else {
            store_.DeleteKey(PlayerPrefsKeys::PPK_SAVED_LEVEL);
        }
        states_.clear();
        StartLevel();
        Manager().testingLevel = c.testingLevel;
        StartRunning();
        Manager().CompletedLevel();
        EXPECT_EQ(states_.back(), IngameState::Ingame_CompleteLevel);
        EXPECT_EQ(store_.GetInt(PlayerPrefsKeys::PPK_SAVED_LEVEL), c.savedAfter);
        harness_.GetEngine().Scenes().UnloadAll();
    }
}

// The end of a level puts the store on disk at once, not only at the store's own save after its
// writes have waited 2 s of real time: a second reader of the settings file sees the level and
// the wallet as they stood when the level ended.
TEST_F(IngameManagerTest, TheEndOfALevelSavesTheLevelAndTheWalletToDisk) {
    enum class End { Completed, LostAtTheFinish, DiedWithoutAVideo };
    struct Case {
        const char* name;
        End end;
        int savedLevel;
    };
    const Case cases[] = {
        {"completed", End::Completed, 4},
        {"lost at the finish", End::LostAtTheFinish, 3},
        {"died with no video to revive", End::DiedWithoutAVideo, 3},
    };
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("tarnwick-level-save-" + std::to_string(getpid()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(folder);
        engine::SqliteStore settings(folder / engine::SqliteStore::kFileName);
        engine::KeyValueStore::SetCurrent(&settings);
        settings.SetInt(PlayerPrefsKeys::PPK_SAVED_LEVEL, 3);
        settings.Flush();
        StartLevel();
        StartRunning();
        // Coins banked during the level (a claim's count), not yet saved by the store itself.
        settings.SetInt(PlayerPrefsKeys::PPK_TOTAL_COINS, 250);
        switch (c.end) {
            case End::Completed:
                Manager().CompletedLevel();
                break;
            case End::LostAtTheFinish:
                Manager().GameOver();
                break;
            case End::DiedWithoutAVideo:
                Manager().HandlePlayerDied();
                break;
        }
        const engine::SqliteStore reader(settings.Path());
        EXPECT_EQ(reader.GetInt(PlayerPrefsKeys::PPK_SAVED_LEVEL), c.savedLevel);
        EXPECT_EQ(reader.GetInt(PlayerPrefsKeys::PPK_TOTAL_COINS), 250);
        harness_.GetEngine().Scenes().UnloadAll();
        engine::KeyValueStore::SetCurrent(&store_);
    }
    std::filesystem::remove_all(folder);
}

// The path keeps extending as the pencil runs: platforms behind it go back to the pool and
// are laid again ahead, until the plan is used up and the finish is placed.
TEST_F(IngameManagerTest, PathExtendsAsThePencilRuns) {
    StartLevel(QuietEntry(), 2);
    StartRunning();
    EXPECT_EQ(Manager().Builder().PlatformParamsIndex(), 2);

    harness_.StepSeconds(10.0, kFrameTime);
    const int laid = Manager().Builder().PlatformParamsIndex();
    EXPECT_GE(laid, 6);
    int active = 0;
    for (const auto& platform : Pools().ListPlatformController()) {
        active += platform->gameObject().ActiveSelf() ? 1 : 0;
    }
    EXPECT_LE(active, 3) << "platforms behind the pencil go back to the pool";
    EXPECT_LT(static_cast<int>(Pools().ListPlatformController().size()), laid)
        << "freed platforms are laid again";
}

}  // namespace

}  // namespace Tarnwick
