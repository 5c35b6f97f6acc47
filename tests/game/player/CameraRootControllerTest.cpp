#include "game/player/CameraRootController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/TrailRenderer.h"
#include "game/player/EnemyController.h"
#include "game/player/PencilBodyStack.h"
#include "tests/game/player/IngameFixture.h"

namespace Tarnwick {

namespace {

using CameraRootControllerTest = IngameFixture;

// The in-game screen's top tenth holds the level panel and its bottom tenth the banner: what
// must show stays between them.
constexpr float kPanelShare = 0.1f;

engine::Camera& View(CameraRootController& rig) {
    return *rig.cameraTrans->gameObject().GetComponent<engine::Camera>();
}

// Where `world` shows on the screen, as shares of its width and height (origin bottom-left);
// behind the camera counts as far off the screen.
engine::Vec2 OnScreen(CameraRootController& rig, const engine::Vec3& world) {
    const engine::Vec3 pixel = View(rig).WorldToScreenPoint(world);
    if (pixel.z <= 0.0f) {
        return {-1.0f, -1.0f};
    }
    return {pixel.x / static_cast<float>(engine::Screen::Width()),
            pixel.y / static_cast<float>(engine::Screen::Height())};
}

bool Shows(CameraRootController& rig, const engine::Vec3& world) {
    const engine::Vec2 at = OnScreen(rig, world);
    return at.x >= 0.0f && at.x <= 1.0f && at.y >= kPanelShare && at.y <= 1.0f - kPanelShare;
}

// The top of the eraser of the pencil whose body is `body`.
engine::Vec3 PencilTop(engine::Transform& body) {
    const PencilBodyStack& stack = *body.gameObject().GetComponent<PencilBodyStack>();
    return stack.capTrans->Position() + stack.capTrans->Up() * stack.capHeight;
}

// Whether the whole disc of `radius` round `centre` on the ground shows.
bool ShowsDisc(CameraRootController& rig, const engine::Vec3& centre, float radius) {
    for (int step = 0; step < 16; ++step) {
        const float angle = static_cast<float>(step) * 0.3926991f;
        if (!Shows(rig, centre + engine::Vec3{radius * std::cos(angle), 0.0f,
                                              radius * std::sin(angle)})) {
            return false;
        }
    }
    return true;
}

// `entry` with one straight of `platforms` and then the finish, with a rival of `rivalLength`.
nlohmann::json Straight(nlohmann::json entry, int platforms, int rivalLength) {
    entry["minTotalPlatformAmount"] = entry["maxTotalPlatformAmount"] = platforms;
    entry["minPlatformAmountPerPath"] = entry["maxPlatformAmountPerPath"] = platforms;
    entry["minEnemyLength"] = rivalLength;
    entry["maxEnemyLength"] = rivalLength + 1;
    return entry;
}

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

// For every length the camera comes to rest where the whole pencil shows between the level
// panel and the banner, its top below the track one platform ahead (so the pencil hides none of the
// straight from there on), with the track three platforms ahead on the screen and the straight two
// platforms ahead still a good part of the screen's width.
TEST_F(CameraRootControllerTest, TheFramingSettlesWithTheTopAndTheTrackAheadInView) {
    struct Case {
        int segments;
        float trackShare;  // the least share of the screen's width the straight ahead spans
    };
    const Case cases[] = {{5, 0.2f}, {10, 0.2f}, {25, 0.2f}, {40, 0.2f}, {60, 0.18f}, {120, 0.12f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.segments);
        StartLevel(Straight(QuietEntry(), 12, 5));
        const engine::Vec3 base = Rig().cameraTrans->LocalPosition();
        StartRunning();
        SetBody(c.segments);
        harness_.StepSeconds(5.0, kFrameTime);
        const engine::Vec3 settled = Rig().cameraTrans->LocalPosition();
        harness_.StepSeconds(0.5, kFrameTime);
        EXPECT_LT(engine::Distance(Rig().cameraTrans->LocalPosition(), settled), 1e-3f);
        const float extra = static_cast<float>(std::max(0, c.segments - Rig().framedSegments));
        EXPECT_NEAR(Rig().FramedExtraSegments(), extra, 1e-2f);
        if (extra == 0.0f) {
            EXPECT_EQ(settled, base) << "a short body keeps the scene's framing";
        }

        const engine::Vec3 top = PencilTop(*Player().pencilBodyTrans);
        const engine::Vec3 forward = Player().CurrentForwardDir();
        const float platform = Manager().PlatformSize().z;
        EXPECT_TRUE(Shows(Rig(), PlayerPosition()));
        EXPECT_TRUE(Shows(Rig(), top));
        EXPECT_LT(OnScreen(Rig(), top).y, OnScreen(Rig(), PlayerPosition() + forward * platform).y);
        EXPECT_TRUE(Shows(Rig(), PlayerPosition() + forward * (3 * platform)));
        const engine::Vec3 ahead = PlayerPosition() + forward * (2 * platform);
        const engine::Vec3 side = engine::kVec3Right * (0.5f * Manager().PlatformSize().x);
        EXPECT_GT(OnScreen(Rig(), ahead + side).x - OnScreen(Rig(), ahead - side).x, c.trackShare);
    }
}

// The pencil grows by 40 as fast as it can, loses 35 as fast as it can, and turns corners
// meanwhile: the camera glides, frame after frame.
TEST_F(CameraRootControllerTest, TheFramingGlidesWhileTheBodyGrowsAndShrinksFastAndAtCorners) {
    StartLevel();
    StartRunning();
    Player().UpdatePencilBody(40);
    engine::Vec3 position = Rig().cameraTrans->LocalPosition();
    engine::Quat rotation = Rig().cameraTrans->Rotation();
    engine::Vec3 heading = Player().CurrentForwardDir();
    int turns = 0;
    float largestStep = 0.0f;
    float largestTurn = 0.0f;
    float longest = 0.0f;
    for (int frame = 0; frame < 9 * 60; ++frame) {
        if (frame == 5 * 60) {
            Player().UpdatePencilBody(-35);
        }
        harness_.Step(1, kFrameTime);
        largestStep =
            std::max(largestStep, engine::Distance(Rig().cameraTrans->LocalPosition(), position));
        largestTurn = std::max(largestTurn, engine::Angle(rotation, Rig().cameraTrans->Rotation()));
        longest = std::max(longest, Rig().FramedExtraSegments());
        turns += Player().CurrentForwardDir() != heading ? 1 : 0;
        position = Rig().cameraTrans->LocalPosition();
        rotation = Rig().cameraTrans->Rotation();
        heading = Player().CurrentForwardDir();
    }
    EXPECT_GT(longest, 30.0f) << "it did frame a long body";
    EXPECT_EQ(Player().BodySegmentCount(), 10);
    EXPECT_GE(turns, 1);
    EXPECT_LT(largestStep, 0.15f);
    // A corner turns the rig by up to 2.5 degrees a frame.
    EXPECT_LT(largestTurn, 3.0f) << "degrees in a frame";
}

// A pencil of 30 runs into a detractor of 30 and dies: the camera has eased down with the body,
// holds its framing through the shake, and after the revive glides back down to the short
// pencil's framing from there.
TEST_F(CameraRootControllerTest, TheFramingHoldsThroughTheShakeAndGlidesOnAfterARevive) {
    StartLevel();
    StartRunning();
    GrowTo(30);
    harness_.StepSeconds(2.0, kFrameTime);
    Player().HandleCollectDetractor(30);
    StepUntil([&] { return Player().GetPlayerState() == PlayerState::Player_Died; });
    const float framedAtDeath = Rig().FramedExtraSegments();
    EXPECT_GT(framedAtDeath, 0.0f);
    EXPECT_LT(framedAtDeath, 20.0f) << "it eased down while the body went";
    const engine::Vec3 held = Rig().cameraTrans->LocalPosition();
    for (double t = 0.0; t < 1.0; t += kFrameTime) {
        harness_.Step(1, kFrameTime);
        const engine::Vec3 now = Rig().cameraTrans->LocalPosition();
        ASSERT_EQ(now.z, held.z);
        ASSERT_LE(engine::Length(now - held), Rig().shakeAmount + 1e-5f);
    }
    EXPECT_EQ(Rig().cameraTrans->LocalPosition(), held);
    EXPECT_EQ(Rig().FramedExtraSegments(), framedAtDeath);

    StepUntil([&] { return Reached(IngameState::Ingame_GameOver); });
    Manager().SetContinueGame();
    engine::Vec3 position = held;
    float largestStep = 0.0f;
    for (double t = 0.0; t < 4.5; t += kFrameTime) {
        harness_.Step(1, kFrameTime);
        const engine::Vec3 now = Rig().cameraTrans->LocalPosition();
        largestStep = std::max(largestStep, engine::Distance(now, position));
        position = now;
    }
    EXPECT_LT(largestStep, 0.1f);
    EXPECT_EQ(Rig().FramedExtraSegments(), 0.0f);
}

// At the finish the camera pans out to where both pencils, standing at their full length, and
// the whole of both drawings show, and stays there while the bodies burn down.
TEST_F(CameraRootControllerTest, ThePanOutShowsBothPencilsAndBothDrawingsWhole) {
    struct Case {
        int segments;
        int rivalLength;
    };
    for (const Case& c : {Case{12, 9}, Case{9, 12}, Case{40, 30}, Case{65, 55}, Case{120, 100},
                          Case{240, 200}, Case{10, 150}}) {
        SCOPED_TRACE(std::to_string(c.segments) + " against " + std::to_string(c.rivalLength));
        StartLevel(Straight(QuietEntry(), 4, c.rivalLength));
        StartRunning();
        SetBody(c.segments);
        StepUntil([&] { return Player().BodyAtFinish() > 0; }, 10.0);
        StepUntil([&] { return Rival().pencilBodyTrans->LocalScale().y < c.rivalLength; });
        const engine::Vec3 playerTop = PencilTop(*Player().pencilBodyTrans);
        const engine::Vec3 rivalTop = PencilTop(*Rival().pencilBodyTrans);
        harness_.StepSeconds(CameraRootController::kPanOutTime + kFrameTime, kFrameTime);

        EXPECT_TRUE(Shows(Rig(), playerTop));
        EXPECT_TRUE(Shows(Rig(), rivalTop));
        const float lineHalfWidth = 0.5f * Player().trailRenderer->width;
        const auto radius = [lineHalfWidth](int length) {
            return std::min(static_cast<float>(length) / PlayerController::kDrawingBurnRate,
                            PlayerController::kDrawingMaxRadius) +
                   lineHalfWidth;
        };
        EXPECT_TRUE(ShowsDisc(Rig(), PlayerPosition(), radius(c.segments)));
        EXPECT_TRUE(ShowsDisc(Rig(), Rival().transform().Position(), radius(c.rivalLength)));
        const engine::Vec3 panned = Rig().cameraTrans->LocalPosition();
        harness_.StepSeconds(1.0, kFrameTime);
        EXPECT_EQ(Rig().cameraTrans->LocalPosition(), panned) << "still while the bodies burn";
    }
}

}  // namespace

}  // namespace Tarnwick
