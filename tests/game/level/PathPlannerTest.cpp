/*
 * Checks how PathPlanner turns a level configuration into a list of platforms and into player
 * speeds. Where the outcome must be exact, FixedRuns sets minimum and maximum to the same value so
 * the draw has one possible result, and FlaggedPositions reduces the plan to the places where runs
 * end. Where the draw is free, the tests repeat it and check ranges, in which a maximum above its
 * minimum is itself excluded.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Random.h"
#include "game/level/PathPlanner.h"
#include "tests/game/level/TrackFixture.h"

namespace Tarnwick {
namespace {

// A configuration whose total and run length always draw `total` and `run`.
LevelConfiguration FixedRuns(int total, int run) {
    // Starts from a complete entry, so the four overwritten fields are the only difference between
    // cases.
    nlohmann::json entry = ValidLevelEntry();
    entry["minTotalPlatformAmount"] = total;
    entry["maxTotalPlatformAmount"] = total;
    entry["minPlatformAmountPerPath"] = run;
    entry["maxPlatformAmountPerPath"] = run;
    return MakeConfiguration(entry);
}

// The plan positions (from 1) flagged as the last of their run.
std::vector<int> FlaggedPositions(const std::vector<PlatformParams>& plan) {
    std::vector<int> flagged;
    for (std::size_t i = 0; i < plan.size(); ++i) {
        if (plan[i].IsLastPlatformOfPath()) {
            flagged.push_back(static_cast<int>(i) + 1);
        }
    }
    return flagged;
}

TEST(PathPlannerTest, RunsAreCutToWhatIsLeftAndTheirLastPlatformsFlagged) {
    const struct {
        int total;
        int run;
        std::vector<int> flagged;
    } cases[] = {
        {12, 5, {5, 10}},   // runs 5, 5, 2; the plan's last platform is not flagged
        {3, 8, {}},         // one run cut to 3
        {1, 5, {}},         // one empty, unflagged platform
        {10, 5, {5}},       // runs 5, 5
        {4, 1, {1, 2, 3}},  // runs of one
    };
    for (const auto& c : cases) {
        const std::vector<PlatformParams> plan =
            PathPlanner::PlanPlatforms(FixedRuns(c.total, c.run));
        ASSERT_EQ(plan.size(), static_cast<std::size_t>(c.total));
        EXPECT_EQ(FlaggedPositions(plan), c.flagged) << c.total << " by " << c.run;
        // Being empty depends on position alone: the first platform is marked even when it is also
        // the last, as in the plan of one.
        for (std::size_t i = 0; i < plan.size(); ++i) {
            EXPECT_EQ(plan[i].IsEmptyPlatform(), i == 0) << "position " << i + 1;
        }
    }
}

// Counts are drawn from the minimum up to one below the maximum, so coins configured as 2 to 6
// come out as 2, 3, 4 or 5.
TEST(PathPlannerTest, EveryPlatformDrawsItsCountsFromTheConfiguration) {
    nlohmann::json entry = ValidLevelEntry();
    entry["minCoinItemAmount"] = 2;
    entry["maxCoinItemAmount"] = 6;
    entry["minPencilItemAmount"] = 0;
    entry["maxPencilItemAmount"] = 3;
    entry["minBoosterAmount"] = 1;
    entry["maxBoosterAmount"] = 3;
    entry["minBoostUpAmount"] = 2;
    entry["maxBoostUpAmount"] = 5;
    entry["minDetractorAmount"] = 0;
    entry["maxDetractorAmount"] = 2;
    entry["minDetractAmount"] = 1;
    entry["maxDetractAmount"] = 4;
    entry["minObstacleAmount"] = 1;
    entry["maxObstacleAmount"] = 4;
    entry["magnetItemFrequency"] = 0.25;
    entry["shieldItemFrequency"] = 0.5;
    const LevelConfiguration config = MakeConfiguration(entry);
    engine::Random::Seed(7);
    bool sawTop = false;
    for (int level = 0; level < 20; ++level) {
        const std::vector<PlatformParams> plan = PathPlanner::PlanPlatforms(config);
        // The total is not set above, so the range 30 to 59 comes from ValidLevelEntry, as do the
        // run lengths checked below.
        ASSERT_GE(plan.size(), 30u);
        ASSERT_LT(plan.size(), 60u);
        for (const PlatformParams& platform : plan) {
            // The item parameters are optional here; stop before the dereference if they are
            // absent.
            ASSERT_TRUE(platform.ItemParams());
            const ItemParams& items = *platform.ItemParams();
            EXPECT_GE(items.CoinItemAmount(), 2);
            EXPECT_LE(items.CoinItemAmount(), 5);
            EXPECT_LE(items.PencilItemAmount(), 2);
            EXPECT_FLOAT_EQ(items.MagnetItemFrequency(), 0.25f);
            EXPECT_FLOAT_EQ(items.ShieldItemFrequency(), 0.5f);
            EXPECT_GE(platform.BoosterAmount(), 1);
            EXPECT_LE(platform.BoosterAmount(), 2);
            EXPECT_LE(platform.DetractorAmount(), 1);
            EXPECT_GE(platform.ObstacleAmount(), 1);
            EXPECT_LE(platform.ObstacleAmount(), 3);
            // The boost and detract bounds are copied into the platform undrawn, which is why the
            // maximum is still 5 here and not 4.
            EXPECT_EQ(platform.MinBoostUpAmount(), 2);
            EXPECT_EQ(platform.MaxBoostUpAmount(), 5);
            EXPECT_EQ(platform.MinDetractAmount(), 1);
            EXPECT_EQ(platform.MaxDetractAmount(), 4);
            // Twenty plans of at least 30 platforms give 600 or more coin draws among four values,
            // enough to meet the top one.
            sawTop = sawTop || items.CoinItemAmount() == 5;
        }
        // Runs between flags are 5 to 7 platforms long (the last may be cut shorter).
        int runStart = 0;
        // Flags at 5 and 11 would give lengths 5 and 6. The plan's closing run has no flag, so its
        // length is not checked.
        for (int position : FlaggedPositions(plan)) {
            EXPECT_GE(position - runStart, 5);
            EXPECT_LE(position - runStart, 7);
            runStart = position;
        }
    }
    EXPECT_TRUE(sawTop) << "the max minus one is reachable";
}

// With bounds 20 and 22 the draw gives 20 or 21; with equal bounds it gives that value. Small
// whole numbers are exact in a float, so plain equality works.
TEST(PathPlannerTest, PlayerSpeedsAreWholeDrawsBelowTheMax) {
    nlohmann::json entry = ValidLevelEntry();
    entry["minPlayerMovementSpeed"] = 20;
    entry["maxPlayerMovementSpeed"] = 22;
    entry["minPlayerSteeringSpeed"] = 16;
    entry["maxPlayerSteeringSpeed"] = 16;
    const LevelConfiguration config = MakeConfiguration(entry);
    for (int i = 0; i < 50; ++i) {
        const PlayerParams params = PathPlanner::DrawPlayerParams(config);
        EXPECT_TRUE(params.PlayerMovementSpeed() == 20.0f || params.PlayerMovementSpeed() == 21.0f);
        EXPECT_EQ(params.PlayerSteeringSpeed(), 16.0f);
    }
}

}  // namespace
}  // namespace Tarnwick
