#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Harness.h"
#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/FieldOfViewFitter.h"
#include "engine/render/Screen.h"

using namespace engine;

namespace {

constexpr float kDistance = 10.0f;

// A camera at the origin looking along +z, framed with 60 degrees vertically at 9:16.
class FieldOfViewFitterTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(540, 960);
        GameObject& object = CreateGameObject("Camera");
        object.transform().LookAt({0, 0, 1});
        camera = &object.AddComponent<Camera>();
        fitter = &object.AddComponent<FieldOfViewFitter>();
    }
    void TearDown() override { Screen::SetSize(540, 960); }

    // The point on the right edge of the designed view, and on its top edge.
    static Vec3 DesignRightEdge() {
        return {kDistance * std::tan(30.0f * kDeg2Rad) * 9.0f / 16.0f, 0, kDistance};
    }
    static Vec3 DesignTopEdge() { return {0, kDistance * std::tan(30.0f * kDeg2Rad), kDistance}; }

    Harness harness;
    Camera* camera = nullptr;
    FieldOfViewFitter* fitter = nullptr;
};

struct WindowCase {
    const char* name;
    int width;
    int height;
    bool narrower;  // than 9:16
};

const WindowCase kWindows[] = {
    {"design 540x960", 540, 960, false},    {"design 720x1280", 720, 1280, false},
    {"landscape 960x540", 960, 540, false}, {"square 800x800", 800, 800, false},
    {"phone 540x1170", 540, 1170, true},    {"very tall 400x1200", 400, 1200, true},
};

// On a narrow window the designed width still fills the screen edge to edge; at the design
// aspect or wider the vertical framing is untouched.
TEST_F(FieldOfViewFitterTest, KeepsTheDesignedWidthOnNarrowWindowsAndTheFramingElsewhere) {
    for (const WindowCase& window : kWindows) {
        Screen::SetSize(window.width, window.height);
        harness.Step();
        Vec3 right = camera->WorldToScreenPoint(DesignRightEdge());
        Vec3 top = camera->WorldToScreenPoint(DesignTopEdge());
        if (window.narrower) {
            EXPECT_NEAR(right.x, window.width, 0.05f) << window.name;
            EXPECT_LT(top.y, window.height - 1.0f) << window.name << ": more shows above";
        } else {
            EXPECT_FLOAT_EQ(camera->fieldOfView, 60.0f) << window.name;
            EXPECT_NEAR(top.y, window.height, 0.05f) << window.name;
            EXPECT_LE(right.x, window.width + 0.05f) << window.name;
        }
    }
}

// The fit is redone from the designed view every frame, so widening never piles up and a
// window that grows wide again gets the framing back.
TEST_F(FieldOfViewFitterTest, FollowsTheWindowBothWaysFromTheDesignedView) {
    Screen::SetSize(540, 1170);
    harness.Step(3);
    float tall = camera->fieldOfView;
    EXPECT_GT(tall, 60.0f);
    harness.Step(3);
    EXPECT_FLOAT_EQ(camera->fieldOfView, tall) << "the same window keeps the same view";

    Screen::SetSize(540, 960);
    harness.Step();
    EXPECT_FLOAT_EQ(camera->fieldOfView, 60.0f);

    fitter->fieldOfView = 40.0f;
    harness.Step();
    EXPECT_FLOAT_EQ(camera->fieldOfView, 40.0f) << "the view is set through the fitter";
}

// The first frame is drawn with the fitted view: the fit is made as soon as the fitter is on.
TEST_F(FieldOfViewFitterTest, FitsAsSoonAsItIsEnabled) {
    Screen::SetSize(540, 1170);
    GameObject& object = CreateGameObject("Second Camera");
    object.transform().LookAt({0, 0, 1});
    Camera& second = object.AddComponent<Camera>();
    object.AddComponent<FieldOfViewFitter>();
    EXPECT_NEAR(second.WorldToScreenPoint(DesignRightEdge()).x, 540, 0.05f);
}

}  // namespace
