// A gate's amount label stands in the scene: in the real window on a private Xvfb display, a
// swinger's hammer hanging in front of a "-5" gate hides the part of the label behind it, while
// the rest of the label shows.
//
// Four pictures of one fixed view, each one frame: with and without the swinger, with and
// without the label. Where the swinger covers the view (the pictures without the label differ),
// the label must change nothing; elsewhere the label must show.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/platform/DesktopWindow.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderBackend.h"
#include "engine/render/Image.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/level/ObstaclePrefabConfiguration.h"
#include "game/scenes/ItemTemplates.h"
#include "game/scenes/ObstacleTemplates.h"
#include "game/track/DetractorController.h"
#include "game/track/SwingerObstacleController.h"
#include "tests/engine/platform/XvfbDisplay.h"

namespace Tarnwick {

namespace {

constexpr int kChannelTolerance = 6;

struct View {
    bool swinger;
    bool label;
};

// Draws one frame of the gate (and the swinger 3 units in front of it, its hammer hanging
// straight down across the label) seen level from 10 units behind, and reads it back.
engine::Image Picture(const View& view) {
    auto window = engine::DesktopWindow::Open({});
    EXPECT_NE(window, nullptr);
    if (!window) {
        return {};
    }
    engine::Image shot;
    {
        engine::Engine engine;
        engine::UiSystem ui;
        engine::Renderer renderer(std::make_unique<engine::GlRenderBackend>(
            [&] { shot = engine::Renderer::Current()->CaptureScreen(); }));
        engine.AddSystem(ui);
        engine.AddSystem(renderer);

        engine::GameObject& eye = engine::CreateGameObject("Camera");
        eye.transform().SetPosition({0, 1.35f, -10});
        eye.transform().LookAt({0, 1.35f, 0});
        eye.AddComponent<engine::Camera>();
        engine::CreateGameObject("Light").AddComponent<engine::Light>();

        engine::GameObject& gate = engine::Instantiate(ItemTemplates::Detractor());
        auto* detractor = gate.GetComponent<DetractorController>();
        detractor->OnSetup(5);
        detractor->SetEnabled(false);
        detractor->detractAmountText->SetEnabled(view.label);
        if (view.swinger) {
            const auto kinds = ObstacleTemplates::Configurations();
            const auto& hammer = kinds[static_cast<int>(ObstacleType::SWINGER_OBSTACLE)]
                                     .ObstacleControllerPrefabs()
                                     .front();
            engine::GameObject& swinger =
                engine::Instantiate(hammer.prefab, {0, 0, -3}, engine::kQuatIdentity, nullptr);
            // Hanging still: the hammer stays where the test put it.
            swinger.GetComponent<SwingerObstacleController>()->SetEnabled(false);
        }
        engine.RunFrame(1.0 / 60.0);
        engine.Scenes().UnloadAll();
        engine.RemoveSystem(renderer);
        engine.RemoveSystem(ui);
    }
    return shot;
}

bool Differs(const engine::Image& a, const engine::Image& b, int x, int y) {
    if (x < 0 || y < 0 || x >= a.Width() || y >= a.Height()) {
        return false;
    }
    auto p = a.Pixel(x, y);
    auto q = b.Pixel(x, y);
    for (int i = 0; i < 3; ++i) {
        if (std::abs(p[i] - q[i]) > kChannelTolerance) {
            return true;
        }
    }
    return false;
}

// Covered by the swinger with its four neighbours: off the smoothed edges, whose pixels mix
// what lies on both sides.
bool Inside(const engine::Image& without, const engine::Image& with, int x, int y) {
    return Differs(without, with, x, y) && Differs(without, with, x - 1, y) &&
           Differs(without, with, x + 1, y) && Differs(without, with, x, y - 1) &&
           Differs(without, with, x, y + 1);
}

}  // namespace

TEST(LabelDepthTest, ASwingerInFrontOfAGateHidesThePartOfItsLabelBehindIt) {
    if (!XvfbDisplay::Installed()) {
        GTEST_SKIP() << "Xvfb is not installed (scripts/install-deps installs it)";
    }
    XvfbDisplay display;
    ASSERT_TRUE(display.Available()) << "Xvfb did not start";
    display.UseForThisProcess();

    const engine::Image gateOnly = Picture({false, false});
    const engine::Image labelled = Picture({false, true});
    const engine::Image behindSwinger = Picture({true, false});
    const engine::Image labelBehindSwinger = Picture({true, true});
    ASSERT_GT(gateOnly.Width(), 0);

    int labelPixels = 0;
    int coveredLabelPixels = 0;
    int coveredLabelShowing = 0;
    int uncoveredLabelShowing = 0;
    for (int y = 0; y < gateOnly.Height(); ++y) {
        for (int x = 0; x < gateOnly.Width(); ++x) {
            if (!Differs(gateOnly, labelled, x, y)) {
                continue;
            }
            ++labelPixels;
            const bool covered = Inside(gateOnly, behindSwinger, x, y);
            const bool showing = Differs(behindSwinger, labelBehindSwinger, x, y);
            coveredLabelPixels += covered ? 1 : 0;
            coveredLabelShowing += covered && showing ? 1 : 0;
            uncoveredLabelShowing += !covered && showing ? 1 : 0;
        }
    }
    // The label is big, and the hammer hangs across a good part of it. Uncovered here includes
    // the swinger's edges, where the label shows in part.
    ASSERT_GT(labelPixels, 2000);
    ASSERT_GT(coveredLabelPixels, labelPixels / 10);
    EXPECT_LT(coveredLabelShowing, coveredLabelPixels / 100)
        << "the label shows through the hammer in front of it";
    EXPECT_GT(uncoveredLabelShowing, (labelPixels - coveredLabelPixels) * 9 / 10)
        << "the label's uncovered part shows";
}

}  // namespace Tarnwick
