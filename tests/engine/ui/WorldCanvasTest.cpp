/*
 * Checks how a canvas in World mode is placed, scaled, ordered and depth-tested, and that it takes
 * no presses. The tests move objects in the scene, then call Draw, which clears and rebuilds the
 * overlay list, and read the vertices or commands that come out. One image adds four vertices, so
 * with two images on screen index 4 is the first vertex of the one drawn last.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "tests/engine/ui/UiFixture.h"

namespace uitest {
namespace {

// A gate with a label standing above it, seen by a camera at the origin looking along +z.
class WorldCanvasTest : public UiTest {
protected:
    // Declaration order matters: the label takes the gate's transform as its parent, so the gate
    // has to be built first.
    GameObject& camera = CreateGameObject("camera");
    GameObject& gate = CreateGameObject("gate");
    GameObject& label = CreateGameObject("label", &gate.transform());
    Canvas* canvas = nullptr;

    void SetUp() override {
        camera.AddComponent<Camera>();
        label.AddComponent<RectTransform>();
        canvas = &label.AddComponent<Canvas>();
        canvas->SetMode(Canvas::RenderMode::World);
        canvas->SetWorldSize({200, 100});
        canvas->SetReferenceDistance(10);
        label.AddComponent<UiImage>();
        // Only the gate is placed; the label follows as its child. At z = 10 it stands exactly at
        // the reference distance.
        gate.transform().SetPosition({0, 0, 10});
    }

    // Bounds of the first quad in the list, with vertices 0 and 2 taken as opposite corners. An
    // empty list gives an empty rect, so a label that is not drawn fails the size checks instead
    // of reading past the end.
    UiRect Drawn() {
        const DrawList2D& drawn = Draw();
        if (drawn.Vertices().empty()) {
            return {};
        }
        Vec2 low = drawn.Vertices()[0].position;
        Vec2 high = drawn.Vertices()[2].position;
        return {low, high - low};
    }
};

TEST_F(WorldCanvasTest, ALabelFollowsItsObjectAndShrinksWithDistance) {
    UiRect near = Drawn();
    EXPECT_NEAR(near.Center().x, 270, 1e-2f);
    EXPECT_NEAR(near.Center().y, 480, 1e-2f);
    EXPECT_NEAR(near.size.x, 100, 1e-2f)
        << "true size (screen scale 0.5) at the reference distance";
    EXPECT_NEAR(near.size.y, 50, 1e-2f);

    // Twice the reference distance halves the size: 200 * 0.5 * 10 / 20 = 50.
    gate.transform().SetPosition({0, 0, 20});
    UiRect far = Drawn();
    EXPECT_NEAR(far.size.x, 50, 1e-2f);

    gate.transform().SetPosition({2, 0, 20});
    EXPECT_GT(Drawn().Center().x, 280) << "the label moved right with its gate";

    gate.transform().SetPosition({0, 0, -5});
    EXPECT_FALSE(canvas->IsVisible());
    EXPECT_EQ(Draw().Vertices().size(), 0u) << "nothing is drawn behind the camera";
}

TEST_F(WorldCanvasTest, LabelsTakeNoPresses) {
    // The middle of the 540 by 960 screen, where the label is drawn, so a null result is not
    // simply a miss.
    EXPECT_EQ(ui.GraphicAt({270, 480}), nullptr);
    finger.Press({270, 480});
    harness.Step();
    EXPECT_FALSE(ui.IsPointerOverUi());
    finger.Release();
    harness.Step();
}

TEST_F(WorldCanvasTest, LabelsDrawUnderScreenCanvases) {
    // With a sort order of -100, the panel cannot owe its place on top to a high order.
    GameObject& hud = MakeCanvas("hud", -100);
    MakeElement(hud, "panel", {0.5f, 0.5f}, {0, 0}, {100, 100})
        .gameObject()
        .AddComponent<UiImage>()
        .SetColor({0, 1, 0, 1});
    const auto& vertices = Draw().Vertices();
    ASSERT_EQ(vertices.size(), 8u);
    EXPECT_EQ(vertices[4].rgba & 0xFF00, 0xFF00u) << "the screen panel comes last, on top";
}

TEST_F(WorldCanvasTest, NearerLabelsDrawOverFartherOnesWhateverTheirEnableOrder) {
    label.GetComponent<UiImage>()->SetColor({1, 0, 0, 1});
    // A second gate further down the path, its label enabled after the first one's.
    GameObject& farGate = CreateGameObject("far gate");
    GameObject& farLabel = CreateGameObject("far label", &farGate.transform());
    farLabel.AddComponent<RectTransform>();
    auto& farCanvas = farLabel.AddComponent<Canvas>();
    farCanvas.SetMode(Canvas::RenderMode::World);
    farLabel.AddComponent<UiImage>().SetColor({0, 0, 1, 1});
    farGate.transform().SetPosition({0, 0, 30});

    // Demands both quads first, so that index 4 exists, then looks for full red in the lowest
    // byte; the blue label has none there.
    auto lastDrawnIsRed = [this] {
        const auto& vertices = Draw().Vertices();
        return vertices.size() == 8u && (vertices[4].rgba & 0xFFu) == 0xFFu;
    };
    EXPECT_TRUE(lastDrawnIsRed()) << "the near (red) label is drawn last, on top";
    gate.transform().SetPosition({0, 0, 40});
    EXPECT_FALSE(lastDrawnIsRed()) << "once it stands behind the other, it is drawn first";
}

// Labels are depth-tested at their own point (pulled towards the camera by their DepthPull);
// the screen's panels draw over everything.
TEST_F(WorldCanvasTest, LabelsCarryTheirSceneDepthAndScreenCanvasesNone) {
    MakeElement(MakeCanvas("hud", 0), "panel", {0.5f, 0.5f}, {0, 0}, {100, 100})
        .gameObject()
        .AddComponent<UiImage>();
    // The label's command comes first and the panel's last. A label without a depth test yields
    // -2, which lies outside the device range and so matches no expected depth.
    auto depthOf = [this] {
        const auto& commands = Draw().Commands();
        EXPECT_EQ(commands.size(), 2u);
        EXPECT_FALSE(commands.back().depthTested) << "the screen panel";
        return commands.front().depthTested ? commands.front().depth : -2.0f;
    };
    const Camera& eye = *camera.GetComponent<Camera>();
    // Projects a point on the camera's axis and divides by w, giving the depth a label at that z
    // should carry.
    auto deviceDepth = [&eye](float z) {
        const Vec4 clip = eye.ViewProjectionMatrix() * Vec4(0, 0, z, 1);
        return clip.z / clip.w;
    };
    EXPECT_NEAR(depthOf(), deviceDepth(10), 1e-5f);
    canvas->SetDepthPull(2);
    EXPECT_NEAR(depthOf(), deviceDepth(8), 1e-5f);
    // A pull of 50 from z = 10 would land at -40, behind the camera, so the depth stops at the
    // near plane.
    canvas->SetDepthPull(50);
    EXPECT_NEAR(depthOf(), deviceDepth(eye.nearClipPlane), 1e-5f)
        << "never pulled past the camera's near plane";
}

}  // namespace
}  // namespace uitest
