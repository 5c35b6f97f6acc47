// A level started again in the real window (a private Xvfb display, Mesa's software renderer)
// builds its track, pencils, items and obstacles anew, as every try does, and draws them from
// the meshes the last try uploaded: nothing is uploaded again. Both tries draw alike from the
// same seed.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "engine/core/Random.h"
#include "engine/platform/DesktopWindow.h"
#include "engine/render/GlRenderBackend.h"
#include "harness/HeadlessGame.h"
#include "tests/engine/platform/XvfbDisplay.h"

namespace Tarnwick {

namespace {

// The level under way, its first platforms, items and obstacles in view, the pencils running.
constexpr int kFramesATry = 120;

}  // namespace

TEST(LevelRestartUploadTest, ALevelStartedAgainUploadsNoMeshes) {
    if (!XvfbDisplay::Installed()) {
        GTEST_SKIP() << "Xvfb is not installed (scripts/install-deps installs it)";
    }
    XvfbDisplay display;
    ASSERT_TRUE(display.Available()) << "Xvfb did not start";
    display.UseForThisProcess();
    auto window = engine::DesktopWindow::Open({});
    ASSERT_NE(window, nullptr);
    engine::DesktopWindow* shown = window.get();
    auto backend = std::make_unique<engine::GlRenderBackend>([shown] { shown->SwapBuffers(); });
    const engine::GlRenderBackend& gl = *backend;
    HeadlessGame game(1, std::move(backend));

    engine::Random::Seed(1);
    game.StartAutoplay(1, nullptr);
    for (int frame = 0; frame < kFramesATry; ++frame) {
        game.Step();
    }
    const uint64_t firstTry = gl.MeshBytesUploaded();
    engine::Random::Seed(1);
    game.StartAutoplay(1, nullptr);
    for (int frame = 0; frame < kFramesATry; ++frame) {
        game.Step();
    }

    // The track, pencils and items in view in the first seconds come to about 360 KB.
    EXPECT_GT(firstTry, 200'000u);
    EXPECT_EQ(gl.MeshBytesUploaded(), firstTry);
}

}  // namespace Tarnwick
