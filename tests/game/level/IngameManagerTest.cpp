#include <vector>

#include "engine/core/Time.h"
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
