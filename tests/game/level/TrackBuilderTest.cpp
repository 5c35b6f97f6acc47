/*
 * Checks the shape of the track and how it renews itself as the player moves along it. The first
 * tests call CreateNextPlatform by hand and compare positions with values computed from the
 * template sizes: platforms, corners before flagged platforms, then the finish and the rival. Two
 * groups without a fixture check the weighted obstacle choice and the rule for a piece being
 * passed. The last ones move the runner and step the harness, so that passed pieces free
 * themselves and platforms call for the next piece.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Random.h"
#include "game/level/CornerPlatformController.h"
#include "game/level/PassedTest.h"
#include "game/level/PlatformController.h"
#include "game/scenes/TrackTemplates.h"
#include "tests/game/level/TrackFixture.h"

namespace Tarnwick {
namespace {

using engine::Vec3;

// Sizes are taken from the templates, so the expected positions below follow when a template
// changes.
constexpr float kLength = TrackTemplates::kPlatformLength;
// A platform's origin is its middle along the path, so its front and back edges lie this far from
// it.
constexpr float kHalf = kLength * 0.5f;
// A corner's origin is on its entry edge, with its centre half this size further on.
constexpr float kCorner = TrackTemplates::kCornerSize;

// Empty platforms flagged at the given positions (from 1); only the first is marked empty.
std::vector<PlatformParams> PlanFlaggedAt(int count, std::vector<int> flagged) {
    // The count must be at least 1, since the first entry is marked empty, and flagged positions
    // must lie between 1 and the count.
    std::vector<PlatformParams> plan(static_cast<std::size_t>(count));
    plan[0].SetEmptyPlatform(true);
    for (int position : flagged) {
        plan[static_cast<std::size_t>(position - 1)].SetIsLastPlatformOfPath(true);
    }
    return plan;
}

// Compares by component with a small tolerance, because positions after a turn come out of
// rotation arithmetic.
void ExpectNear(const Vec3& actual, const Vec3& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

class TrackBuilderTest : public TrackFixture {};

TEST_F(TrackBuilderTest, PlatformsMeasureTheirTemplate) {
    const Vec3 size = Pools().PlatformSize();
    EXPECT_NEAR(size.x, TrackTemplates::kPlatformWidth, 1e-3f);
    EXPECT_NEAR(size.z, kLength, 1e-3f);
}

// The platforms take calls one to eight and the finish takes the ninth, so the finish must still
// be inactive after the eighth.
TEST_F(TrackBuilderTest, APlanOfEightLaysEightPlatformsThenTheFinishThenNothing) {
    Begin(MakeConfiguration(ValidLevelEntry()), PlanFlaggedAt(8, {}));
    EXPECT_FALSE(Finish().ActiveSelf());
    for (int call = 1; call <= 8; ++call) {
        builder_.CreateNextPlatform();
        EXPECT_EQ(Active(Pools().ListPlatformController()).size(), static_cast<std::size_t>(call));
        EXPECT_FALSE(Finish().ActiveSelf());
    }
    // The eighth platform's middle is at 7 lengths, and half a length more gives its front edge: 8
    // * kLength - kHalf.
    builder_.CreateNextPlatform();
    ASSERT_TRUE(Finish().ActiveSelf());
    ASSERT_TRUE(Rival().ActiveSelf());
    // The finish's origin is on the last platform's front edge, the rival 23 beyond it.
    ExpectNear(Finish().transform().Position(), {0, 0, 8 * kLength - kHalf}, "finish");
    ExpectNear(Finish().transform().Forward(), {0, 0, 1}, "finish forward");
    ExpectNear(Rival().transform().Position(), {0, 0, 8 * kLength - kHalf + 23}, "rival");
    ASSERT_EQ(rivalLengths_.size(), 1u);
    EXPECT_GE(rivalLengths_[0], 5);
    EXPECT_LT(rivalLengths_[0], 15);

    // Calls past the finish must change nothing: the rival's length is not drawn again, no
    // platform is added, and the index stays at 8, one past the last entry.
    for (int call = 10; call <= 14; ++call) {
        builder_.CreateNextPlatform();
    }
    EXPECT_EQ(rivalLengths_.size(), 1u);
    EXPECT_EQ(Active(Pools().ListPlatformController()).size(), 8u);
    EXPECT_EQ(builder_.PlatformParamsIndex(), 8);
    EXPECT_TRUE(Pools().ListCornerPlatformController().empty());
}

TEST_F(TrackBuilderTest, CornersComeBeforeFlaggedPlatformsAndAlternateLeftThenRight) {
    // A corner is laid in the same call as the flagged platform behind it. Thirteen calls
    // therefore cover twelve platforms, two corners and the finish.
    Begin(MakeConfiguration(ValidLevelEntry()), PlanFlaggedAt(12, {5, 10}));
    for (int call = 0; call < 13; ++call) {
        builder_.CreateNextPlatform();
    }
    const auto platforms = Active(Pools().ListPlatformController());
    const auto corners = Active(Pools().ListCornerPlatformController());
    ASSERT_EQ(platforms.size(), 12u);
    ASSERT_EQ(corners.size(), 2u);
    EXPECT_EQ(corners[0]->CornerType(), CornerType::LEFT_CORNER);
    EXPECT_EQ(corners[1]->CornerType(), CornerType::RIGHT_CORNER);

    // Straights of 4, 5 and 3: +z, then -x after the left corner, then +z after the right.
    const float firstEdge = 4 * kLength - kHalf;  // the fourth platform's front edge
    ExpectNear(corners[0]->transform().Position(), {0, 0, firstEdge}, "first corner");
    ExpectNear(corners[0]->CenterPosition(), {0, 0, firstEdge + kCorner / 2}, "first centre");
    // After the left turn the run follows the line through the corner's centre, so its platforms
    // share this z.
    const float laneZ = firstEdge + kCorner / 2;
    for (int i = 0; i < 4; ++i) {
        ExpectNear(platforms[i]->transform().Position(), {0, 0, i * kLength}, "first run");
    }
    for (int i = 0; i < 5; ++i) {
        // The run starts at the corner's left side, half a corner from the centre, and the first
        // platform's middle is another half length on.
        const float x = -kCorner / 2 - kHalf - i * kLength;
        ExpectNear(platforms[4 + i]->transform().Position(), {x, 0, laneZ}, "second run");
        ExpectNear(platforms[4 + i]->transform().Forward(), {-1, 0, 0}, "second run forward");
    }
    // Five whole platforms beyond the corner's side: the front edge of the second run, where the
    // next corner begins.
    const float secondEdge = -kCorner / 2 - 5 * kLength;
    ExpectNear(corners[1]->transform().Position(), {secondEdge, 0, laneZ}, "second corner");
    ExpectNear(corners[1]->transform().Forward(), {-1, 0, 0}, "second corner forward");
    for (int i = 0; i < 3; ++i) {
        // Turning right from -x leads back to +z. The run's x is the second corner's centre, half
        // a corner past the edge, and its z starts at that corner's far side.
        const Vec3 expected{secondEdge - kCorner / 2, 0, laneZ + kCorner / 2 + kHalf + i * kLength};
        ExpectNear(platforms[9 + i]->transform().Position(), expected, "third run");
        ExpectNear(platforms[9 + i]->transform().Forward(), {0, 0, 1}, "third run forward");
    }
    ASSERT_TRUE(Finish().ActiveSelf());
    ExpectNear(Finish().transform().Position(),
               platforms[11]->transform().Position() + Vec3(0, 0, kHalf), "finish");
}

// A flag on the first platform would call for a corner before the track has begun, so it lays
// none. Four calls cover the three platforms and the finish.
TEST_F(TrackBuilderTest, AFirstRunOfOnePlatformLaysNoCorner) {
    Begin(MakeConfiguration(ValidLevelEntry()), PlanFlaggedAt(3, {1}));
    for (int call = 0; call < 4; ++call) {
        builder_.CreateNextPlatform();
    }
    EXPECT_TRUE(Pools().ListCornerPlatformController().empty());
    EXPECT_TRUE(Finish().ActiveSelf());
}

TEST_F(TrackBuilderTest, DrawnPlansAlternateCornersOverTheWholePath) {
    nlohmann::json entry = ValidLevelEntry();
    // Short runs of 1 to 3 platforms, as the maximum is excluded, give many corners to check.
    entry["minPlatformAmountPerPath"] = 1;
    entry["maxPlatformAmountPerPath"] = 4;
    Begin(MakeConfiguration(entry));
    const std::size_t count = builder_.ListPlatformParams().size();
    std::vector<CornerType> kinds;
    // One call more than there are platforms, the extra one being for the finish.
    for (std::size_t call = 0; call <= count; ++call) {
        const std::size_t before = Pools().ListCornerPlatformController().size();
        builder_.CreateNextPlatform();
        // Every corner lands on the pool's list; none is freed, so each new one is appended.
        if (Pools().ListCornerPlatformController().size() > before) {
            kinds.push_back(Pools().ListCornerPlatformController().back()->CornerType());
        }
    }
    // ValidLevelEntry plans at least 30 platforms; in runs of at most 3 that is ten runs or more,
    // so four corners is a low bar. It keeps the loop below from passing on an empty list.
    ASSERT_GE(kinds.size(), 4u);
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        EXPECT_EQ(kinds[i], i % 2 == 0 ? CornerType::LEFT_CORNER : CornerType::RIGHT_CORNER);
    }
    EXPECT_TRUE(Finish().ActiveSelf());
}

// Weights are laid end to end: the spike owns draws from 0 up to 1, the saw from 1 up to 4. A draw
// of exactly 4, the total, falls in no range and gets the first kind.
TEST(ObstacleChoiceTest, WeightsSplitTheDrawAndAFullDrawFallsBackToTheFirstKind) {
    const std::vector<ObstacleConfiguration> kinds = {{ObstacleType::SPIKE_OBSTACLE, 1.0f},
                                                      {ObstacleType::SAW_OBSTACLE, 3.0f}};
    const struct {
        float draw;
        ObstacleType expected;
    } cases[] = {{0.0f, ObstacleType::SPIKE_OBSTACLE},
                 {0.999f, ObstacleType::SPIKE_OBSTACLE},
                 {1.0f, ObstacleType::SAW_OBSTACLE},
                 {3.999f, ObstacleType::SAW_OBSTACLE},
                 {4.0f, ObstacleType::SPIKE_OBSTACLE}};
    for (const auto& c : cases) {
        EXPECT_EQ(TrackBuilder::ObstacleForDraw(kinds, c.draw).ObstacleType(), c.expected)
            << "draw " << c.draw;
    }
}

// A weight of 0 leaves a range without width, so a draw of 0 passes over the spinner to the spike.
// The spinner appears for the full draw of 4 because it is first in the list.
TEST(ObstacleChoiceTest, AKindWithoutWeightComesOnlyFromTheFallback) {
    const std::vector<ObstacleConfiguration> kinds = {{ObstacleType::SPINNER_OBSTACLE, 0.0f},
                                                      {ObstacleType::SPIKE_OBSTACLE, 1.0f},
                                                      {ObstacleType::SAW_OBSTACLE, 3.0f}};
    EXPECT_EQ(TrackBuilder::ObstacleForDraw(kinds, 0.0f).ObstacleType(),
              ObstacleType::SPIKE_OBSTACLE);
    EXPECT_EQ(TrackBuilder::ObstacleForDraw(kinds, 4.0f).ObstacleType(),
              ObstacleType::SPINNER_OBSTACLE);
    // A fixed seed makes the count below repeatable.
    engine::Random::Seed(11);
    int saws = 0;
    for (int i = 0; i < 4000; ++i) {
        const ObstacleType type = TrackBuilder::ChooseObstacle(kinds).ObstacleType();
        // The comparison adds 1 or 0. About 3000 saws are expected from weights 1 and 3, and the
        // tolerance of 0.03 allows 120 either way.
        saws += type == ObstacleType::SAW_OBSTACLE;
    }
    // Three quarters of the draws, give or take.
    EXPECT_NEAR(saws / 4000.0, 0.75, 0.03);
}

// Two conditions must both hold: the player is strictly in front of the piece, and the straight
// distance is strictly above the threshold. At (20, 0, 1) the player is ahead by just 1 but about
// 20.02 away, which beats 15.
TEST(PassedTestTest, APieceIsPassedOnlyWhenThePlayerIsAheadAndBeyondTheThreshold) {
    const struct {
        Vec3 player;
        float threshold;
        bool passed;
    } cases[] = {
        {{0, 0, 25.0f}, 25, false},   // exactly at the threshold
        {{0, 0, 25.01f}, 25, true},   // just beyond
        {{0, 0, -40.0f}, 25, false},  // far, but behind the piece
        {{30, 0, 0.0f}, 25, false},   // far to the side: the dot product is 0
        {{20, 0, 1.0f}, 15, true},    // ahead by a little, far enough in all
        {{0, 0, 15.5f}, 15, true},   {{0, 0, 14.5f}, 15, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsPassed({0, 0, 0}, {0, 0, 1}, c.player, c.threshold), c.passed)
            << c.player.x << "," << c.player.z << " / " << c.threshold;
    }
}

TEST_F(TrackBuilderTest, APlatformPassedByTheLivingPlayerLaysTheNextPieceAndFreesItself) {
    Begin(MakeConfiguration(ValidLevelEntry()), PlanFlaggedAt(20, {}));
    for (int call = 0; call < 10; ++call) {
        builder_.CreateNextPlatform();
    }
    // Kept to follow this one platform through being freed and handed out again.
    PlatformController* first = Pools().ListPlatformController()[0].Get();
    // The steps run in sequence on the same track, so the one that frees the platform comes last.
    // At 26 the first platform is passed and the second, one length ahead, is not, so exactly one
    // new piece is laid.
    const struct {
        float z;
        bool living;
        bool freed;
    } steps[] = {{20, true, false},   // on the second platform, 20 past the first
                 {26, false, false},  // far enough, but not living
                 {60, false, false},
                 {26, true, true}};
    for (const auto& step : steps) {
        Runner().transform().SetPosition({0, 0, step.z});
        Runner().living = step.living;
        harness_.Step();
        EXPECT_EQ(!first->gameObject().ActiveSelf(), step.freed) << step.z;
    }
    // Ten platforms by hand plus one laid when the first was passed. The new one is laid before
    // the old one is freed, which is why the pool had to make an eleventh.
    EXPECT_EQ(builder_.PlatformParamsIndex(), 11);
    // The freed platform is the next one handed out, the eleventh the pool made was not needed.
    EXPECT_EQ(Pools().ListPlatformController().size(), 11u);
    builder_.CreateNextPlatform();
    EXPECT_TRUE(first->gameObject().ActiveSelf());
    EXPECT_EQ(Pools().ListPlatformController().size(), 11u);
}

TEST_F(TrackBuilderTest, ACornerTellsThePlayerOnceAndFreesItselfWhenPassed) {
    // The flag on the second platform puts the corner straight after the first, facing +z, so
    // offsets along z below are distances past its entry edge.
    Begin(MakeConfiguration(ValidLevelEntry()), PlanFlaggedAt(6, {2}));
    for (int call = 0; call < 3; ++call) {
        builder_.CreateNextPlatform();
    }
    CornerPlatformController& corner = *Pools().ListCornerPlatformController()[0];
    const Vec3 entry = corner.transform().Position();
    Runner().living = false;  // corners act whatever the player's state
    Runner().transform().SetPosition(entry - Vec3(0, 0, 2));
    harness_.Step();
    EXPECT_TRUE(Runner().cornersSeen.empty());
    Runner().transform().SetPosition(entry + Vec3(0, 0, 1));
    // Three frames past the entry edge must give a single notice; the corner remembers that it has
    // told the player.
    harness_.Step(3);
    ASSERT_EQ(Runner().cornersSeen.size(), 1u);
    EXPECT_EQ(Runner().cornersSeen[0], &corner);
    EXPECT_TRUE(corner.IsPlayerPassed());

    // Over 30 away, yet the corner must stay: distance alone does not free it.
    Runner().transform().SetPosition(entry + Vec3(-30, 0, 5));  // gone left, but not ahead
    harness_.Step();
    EXPECT_TRUE(corner.gameObject().ActiveSelf());
    Runner().transform().SetPosition(entry + Vec3(0, 0, 26));
    harness_.Step();
    EXPECT_FALSE(corner.gameObject().ActiveSelf());
    // Freeing clears the memory of the notice, so the corner can tell the player again when the
    // pool reuses it.
    EXPECT_FALSE(corner.IsPlayerPassed());
}

TEST_F(TrackBuilderTest, ACornerThePlayerNeverReachedIsStillFreedOncePassed) {
    Begin(MakeConfiguration(ValidLevelEntry()), PlanFlaggedAt(6, {2}));
    for (int call = 0; call < 3; ++call) {
        builder_.CreateNextPlatform();
    }
    CornerPlatformController& corner = *Pools().ListCornerPlatformController()[0];
    // Jumps from the start to well past the corner and 8 to its side in one step, so the corner is
    // passed without a notice.
    Runner().transform().SetPosition(corner.transform().Position() + Vec3(8, 0, 30));
    harness_.Step();
    EXPECT_TRUE(Runner().cornersSeen.empty());
    EXPECT_FALSE(corner.gameObject().ActiveSelf());
}

// The runner walks the whole drawn path at speed, turning where the corners tell it to: every
// planned platform is laid, every corner is met exactly once, the finish comes last, and the
// pools stay as small as the ten platforms ahead need.
TEST_F(TrackBuilderTest, ARunnerWalkingThePathUsesUpThePlanWithSmallPools) {
    nlohmann::json entry = ValidLevelEntry();
    // With the maximum excluded, 40 to 41 leaves a total of exactly 40, which the index check
    // below depends on.
    entry["minTotalPlatformAmount"] = 40;
    entry["maxTotalPlatformAmount"] = 41;
    entry["minPlatformAmountPerPath"] = 2;
    entry["maxPlatformAmountPerPath"] = 6;
    Begin(MakeConfiguration(entry));
    // Lays the first ten by hand. From here on each new piece comes from a platform being passed.
    for (int call = 0; call < 10; ++call) {
        builder_.CreateNextPlatform();
    }
    int cornersPlanned = 0;
    // Starts at the second entry, since a flag on the first platform lays no corner.
    for (std::size_t i = 1; i < builder_.ListPlatformParams().size(); ++i) {
        cornersPlanned += builder_.ListPlatformParams()[i].IsLastPlatformOfPath();
    }
    Runner().speed = 30.0f;
    int frames = 0;
    // The limit of 7200 frames ends the loop if the runner strays from the path and no further
    // piece is laid.
    while (!Finish().ActiveSelf() && frames < 60 * 120) {
        harness_.Step();
        ++frames;
    }
    ASSERT_TRUE(Finish().ActiveSelf()) << "the finish was never placed";
    EXPECT_EQ(builder_.PlatformParamsIndex(), 40);
    EXPECT_LE(Pools().ListPlatformController().size(), 12u);
    // Walk on to the finish: every corner laid has been met on the way.
    auto beforeFinish = [this] {
        // Projects the way to the finish on its forward axis: positive while the finish is still
        // ahead, zero or less once the runner reaches its line.
        const Vec3 toFinish = Finish().transform().Position() - Runner().RunnerPosition();
        return engine::Dot(toFinish, Finish().transform().Forward()) > 0.0f;
    };
    // Frames go on counting from the first loop, so both loops share one limit.
    while (beforeFinish() && frames < 60 * 120) {
        harness_.Step();
        ++frames;
    }
    // Compares the number of notices, not distinct corners. Forty platforms in runs of at most 5
    // need at least seven corners while the pool may hold four, so the same corner object turns up
    // more than once.
    EXPECT_EQ(static_cast<int>(Runner().cornersSeen.size()), cornersPlanned);
    EXPECT_LE(Pools().ListCornerPlatformController().size(), 4u);
    EXPECT_FALSE(beforeFinish()) << "the runner followed the path onto the finish";
}

}  // namespace
}  // namespace Tarnwick
