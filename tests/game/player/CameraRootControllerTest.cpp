#include "game/player/CameraRootController.h"

#include "engine/core/Transform.h"
#include "tests/game/player/IngameFixture.h"

namespace Tarnwick {

namespace {

using CameraRootControllerTest = IngameFixture;

TEST_F(CameraRootControllerTest, PanOutEndsHighAndBehindKeepingItsSideOffset) {
    StartLevel();
    Rig().cameraTrans->SetLocalPosition({1.5f, 9, -9});
    Rig().PanOut();
    harness_.StepSeconds(0.5, kFrameTime);
    EXPECT_GT(Rig().cameraTrans->LocalPosition().y, 9.0f);
    harness_.StepSeconds(0.6, kFrameTime);
    EXPECT_EQ(Rig().cameraTrans->LocalPosition(), (engine::Vec3{1.5f, 15, -14}));
}

TEST_F(CameraRootControllerTest, ShakeMovesOnlyAcrossThenRestoresExactly) {
    StartLevel();
    const engine::Vec3 orig = Rig().cameraTrans->LocalPosition();
    Rig().Shake();
    harness_.StepSeconds(CameraRootController::kShakeDelay + 0.05, kFrameTime);
    const engine::Vec3 shaken = Rig().cameraTrans->LocalPosition();
    EXPECT_NE(shaken, orig);
    EXPECT_EQ(shaken.z, orig.z);
    EXPECT_LE(engine::Length(shaken - orig), Rig().shakeAmount + 1e-5f);
    harness_.StepSeconds(0.4, kFrameTime);
    EXPECT_EQ(Rig().cameraTrans->LocalPosition(), orig);
}

TEST_F(CameraRootControllerTest, RigHoldsStillUntilThePencilLives) {
    StartLevel();
    Player().transform().SetPosition({0, 0, 5});
    harness_.Step(3, kFrameTime);
    EXPECT_EQ(Rig().transform().Position(), engine::kVec3Zero);
}

}  // namespace

}  // namespace Tarnwick
