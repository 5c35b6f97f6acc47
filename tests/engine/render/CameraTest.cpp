/*
 * Tests how a camera turns world points into screen points and back into rays, and which of
 * several cameras is the main one. The tests pose their cameras by a position and a point to look
 * at, on a screen fixed at 540 by 960. The expected numbers follow from that size: the centre is
 * (270, 480), y grows upwards, and z is the depth in front of the camera.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Harness.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

using namespace engine;

namespace {

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override { Screen::SetSize(540, 960); }

    Camera& MakeCamera(const Vec3& position, const Vec3& lookAt) {
        GameObject& object = CreateGameObject("Camera");
        object.transform().SetPosition(position);
        object.transform().LookAt(lookAt);
        return object.AddComponent<Camera>();
    }

    Harness harness;
};

struct ScreenCase {
    const char* name;
    Vec3 world;
    bool right;  // shows right of the centre
    bool above;  // shows above the centre
};

// The camera stands at the origin looking along +z: +x must show on the right, +y on top.
TEST_F(CameraTest, WorldAxesShowTheRightWayRound) {
    Camera& camera = MakeCamera({0, 0, 0}, {0, 0, 1});
    const ScreenCase cases[] = {
        {"right and up", {1, 1, 5}, true, true},
        {"left and up", {-1, 1, 5}, false, true},
        {"right and down", {1, -1, 5}, true, false},
        {"left and down", {-1, -1, 5}, false, false},
    };
    for (const ScreenCase& c : cases) {
        Vec3 screen = camera.WorldToScreenPoint(c.world);
        EXPECT_EQ(screen.x > 270, c.right) << c.name;
        EXPECT_EQ(screen.y > 480, c.above) << c.name;
        // Depth is measured along the view direction, not straight to the point: 5 here, though
        // these points lie about 5.2 units away.
        EXPECT_NEAR(screen.z, 5.0f, 1e-4f) << c.name;
    }
    Vec3 ahead = camera.WorldToScreenPoint({0, 0, 8});
    EXPECT_NEAR(ahead.x, 270, 1e-3f);
    EXPECT_NEAR(ahead.y, 480, 1e-3f);
    EXPECT_NEAR(ahead.z, 8, 1e-4f);
    EXPECT_LT(camera.WorldToScreenPoint({0, 0, -3}).z, 0) << "behind the camera";
}

TEST_F(CameraTest, FieldOfViewIsVerticalAndInDegrees) {
    Camera& camera = MakeCamera({0, 0, 0}, {0, 0, 1});
    // Half of 90 degrees has a tangent of 1, so the point lands half a screen above the centre:
    // 480 + 480 = 960.
    camera.fieldOfView = 90;
    // At 90 degrees a point at height d, distance d lies on the top edge.
    EXPECT_NEAR(camera.WorldToScreenPoint({0, 4, 4}).y, 960, 1e-2f);
}

TEST_F(CameraTest, ScreenPointRaysPassThroughTheWorldPointsSeenThere) {
    Camera& camera = MakeCamera({3, 9, -6}, {0, 0, 8});
    const Vec3 points[] = {{0, 0, 8}, {2, 0, 4}, {-2.5f, 1, 12}, {1, 3, 0}};
    for (const Vec3& point : points) {
        Vec3 screen = camera.WorldToScreenPoint(point);
        Ray ray = camera.ScreenPointToRay({screen.x, screen.y});
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
        // With a direction of length 1 the dot product is the distance along the ray to the spot
        // nearest the point.
        Vec3 along = ray.GetPoint(glm::dot(point - ray.origin, ray.direction));
        EXPECT_LT(Distance(along, point), 1e-3f);
        EXPECT_GT(glm::dot(point - ray.origin, ray.direction), 0) << "in front";
    }
}

TEST_F(CameraTest, MainIsTheFirstEnabledCamera) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera& first = MakeCamera({0, 0, 0}, {0, 0, 1});
    Camera& second = MakeCamera({0, 1, 0}, {0, 0, 1});
    EXPECT_EQ(Camera::Main(), &first);
    // Switching first off and on again puts it behind second, so it is main again once second is
    // destroyed.
    first.gameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), &second);
    first.gameObject().SetActive(true);
    EXPECT_EQ(Camera::Main(), &second) << "re-enabled cameras go last";
    DestroyImmediate(second.gameObject());
    EXPECT_EQ(Camera::Main(), &first);
}

}  // namespace
