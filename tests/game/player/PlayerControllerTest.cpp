/*
 * Feeds pointer and key input into a running level and checks the pencil's path: its speed,
 * steering, lean, turns at corners and the camera behind it. Input is queued or set first and
 * takes effect in the next harness step, so positions are read after stepping. Expected distances
 * are worked out from the steering speed and the frame length. Where the exact frame of an effect
 * is open, the tolerance is a few frames' movement.
 */
#include <cmath>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/Input.h"
#include "game/level/CornerPlatformController.h"
#include "tests/game/player/IngameFixture.h"

namespace Tarnwick {

namespace {

// Used both for the step and in the expected distance, so that the two agree to within rounding.
constexpr double kDt = 1.0 / 60.0;

using PlayerControllerTest = IngameFixture;

TEST_F(PlayerControllerTest, SpeedRampsUpOverOneSecond) {
    StartLevel();
    // Waits out the delay before play starts, with a little over one frame to spare, so that the
    // ramp is measured from its beginning.
    harness_.StepSeconds(IngameManager::kPlayingDelay + 0.02, kFrameTime);
    harness_.StepSeconds(0.5, kFrameTime);
    EXPECT_NEAR(Player().MovementSpeed(), 0.5f * kMovementSpeed, 0.1f * kMovementSpeed);
    harness_.StepSeconds(0.6, kFrameTime);
    // After 1.1 s the ramp is over and the speed must equal the target exactly, not just come near
    // it.
    EXPECT_EQ(Player().MovementSpeed(), kMovementSpeed);
    EXPECT_GT(PlayerPosition().z, 0.0f);
    EXPECT_EQ(PlayerPosition().x, 0.0f);
}

TEST_F(PlayerControllerTest, PressAloneNeitherSteersNorLeans) {
    StartLevel();
    StartRunning();
    // A press only sets where the drag starts; steering comes from movement after it, so this
    // frame must change nothing.
    pointer_.Press({100, 500});
    harness_.Step(1, kDt);
    EXPECT_EQ(PlayerPosition().x, 0.0f);
    EXPECT_EQ(Player().PlayerUpDirection(), engine::kVec3Up);

    // One held frame that moves 20 pixels: one unit of drag.
    pointer_.MoveTo({120, 500});
    harness_.Step(1, kDt);
    EXPECT_NEAR(PlayerPosition().x, kSteeringSpeed * kDt, 1e-4);
    EXPECT_LT(Player().PlayerUpDirection().x, 0.0f) << "the top leans away from the drag";

    // Held still: no steering, and the lean relaxes.
    const float lean = Player().PlayerUpDirection().x;
    const float x = PlayerPosition().x;
    harness_.Step(1, kDt);
    EXPECT_EQ(PlayerPosition().x, x);
    EXPECT_GT(Player().PlayerUpDirection().x, lean);
    pointer_.Release();
}

TEST_F(PlayerControllerTest, SteeringStaysInsideTheStrip) {
    StartLevel();
    StartRunning();
    // The pencil's side, not its centre, stops at the strip's edge. A strip 6 wide and a half
    // width of 0.5 would give 2.5.
    const float edge = 0.5f * Manager().PlatformSize().x - kModelHalfWidth;
    ASSERT_NEAR(Player().PencilBodyXSize(), kModelHalfWidth, 1e-4);
    struct Case {
        float toX;
        float expected;
    };
    for (const Case& c : {Case{1000, edge}, Case{-1000, -edge}}) {
        // 1000 pixels at 20 per unit are 50 units of drag, meant to run far past the edge. The
        // second case starts from the right edge, where the first one ended.
        pointer_.Drag(harness_, {270, 500}, {270 + c.toX, 500}, 10);
        EXPECT_NEAR(PlayerPosition().x, c.expected, 1e-4) << c.toX;
    }
}

TEST_F(PlayerControllerTest, ArrowKeysSteerAtAFixedSideSpeed) {
    StartLevel();
    StartRunning();
    engine::Input::QueueKey(engine::Key::Left, true);
    harness_.Step(30, kDt);
    engine::Input::QueueKey(engine::Key::Left, false);
    harness_.Step(1, kDt);
    const float sideSpeed = PlayerController::kKeyDragPerFrame * kSteeringSpeed;
    EXPECT_LT(PlayerPosition().x, 0.0f);
    // 30 frames at 1/60 s are half a second of side speed. Two frames' movement are allowed for
    // when the key press and release take effect.
    EXPECT_NEAR(PlayerPosition().x, -sideSpeed * 0.5f, sideSpeed * 2 * kDt);
}

// Runs of four platforms: a left corner, then a right one. Each turn leaves the pencil on the
// exact path direction, steering along the new side axis, centred on the corner.
TEST_F(PlayerControllerTest, CornersTurnThePencilOntoThePath) {
    StartLevel();
    StartRunning();
    std::vector<engine::Vec3> directions;
    std::vector<float> offsets;
    for (int frame = 0; frame < 60 * 12; ++frame) {
        harness_.Step(1, kDt);
        // Records a direction only when it changes, beginning with the starting one, so two
        // corners give three entries. The offset is taken in the same frame.
        if (directions.empty() || directions.back() != Player().CurrentForwardDir()) {
            directions.push_back(Player().CurrentForwardDir());
            offsets.push_back(Player().CurrentOffset());
        }
    }
    ASSERT_EQ(directions.size(), 3u);
    EXPECT_EQ(directions[1], engine::kVec3Left);
    EXPECT_EQ(directions[2], engine::kVec3Forward);

    const auto& corners = Pools().ListCornerPlatformController();
    ASSERT_EQ(corners.size(), 2u);
    // After the left turn the pencil runs along x, so its side axis is z and the offset is the
    // corner's z. The next turn swaps them back.
    EXPECT_FLOAT_EQ(offsets[1], corners[0]->CenterPosition().z);
    EXPECT_FLOAT_EQ(offsets[2], corners[1]->CenterPosition().x);
    EXPECT_FALSE(Player().IsDisableTouch());
    EXPECT_EQ(Player().MovementSpeed(), kMovementSpeed) << "back to full speed after the turn";
    const float edge = 0.5f * Manager().PlatformSize().x - kModelHalfWidth;
    EXPECT_LE(std::abs(PlayerPosition().x - offsets[2]), edge + 1e-4f);
}

TEST_F(PlayerControllerTest, CameraRigFollowsAndTurnsWithThePencil) {
    StartLevel();
    StartRunning();
    harness_.StepSeconds(1.0, kFrameTime);
    EXPECT_GT(Rig().transform().Position().z, 5.0f);
    EXPECT_LT(engine::Length(Rig().transform().Position() - PlayerPosition()), 8.0f);
    // 3.5 s after running began the pencil is between its first and second corner, so it still
    // faces left.
    harness_.StepSeconds(2.5, kFrameTime);
    ASSERT_EQ(Player().CurrentForwardDir(), engine::kVec3Left);
    // Both are unit vectors, so 0.999 allows the rig to be about 2.5 degrees off.
    EXPECT_GT(engine::Dot(Rig().transform().Forward(), engine::kVec3Left), 0.999f);
}

}  // namespace

}  // namespace Tarnwick
