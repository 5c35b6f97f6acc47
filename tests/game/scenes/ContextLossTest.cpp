// The "Ingame" scene in the real window on a private Xvfb display survives a lost GL context: a
// level played with the bot, whose context is destroyed and made again part-way, shows the same
// picture afterwards as the same level played without the loss. Everything the level draws is
// made again in the new context: the shaders, the mesh and ground buffers (the pencils' lines),
// the skin textures and the glyph pages of the screen's texts.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_set>

#include "engine/platform/DesktopWindow.h"
#include "engine/render/GlRenderBackend.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "harness/HeadlessGame.h"
#include "tests/engine/platform/XvfbDisplay.h"

namespace Tarnwick {

namespace {

// Well into the level (the pencils running, their lines drawn, coins and obstacles in view),
// then a second more.
constexpr int kFramesBeforeLoss = 240;
constexpr int kFramesAfterLoss = 60;

// Software rasterising of the same frame twice gives the same pixels; the bound leaves room
// for a filtering difference at a few edges and nothing more.
constexpr int kChannelTolerance = 4;
constexpr double kMostDifferingShare = 0.002;

// Plays the level with a fixed seed and fixed 1/60 s frames in a window of its own; with
// `loseContext`, the window's GL context is destroyed and made again after kFramesBeforeLoss.
// The picture is the last frame, read back before it is shown.
engine::Image PlayLevel(bool loseContext) {
    auto window = engine::DesktopWindow::Open({});
    EXPECT_NE(window, nullptr);
    if (!window) {
        return {};
    }
    engine::Image shot;
    bool captureNext = false;
    engine::DesktopWindow* shown = window.get();
    {
        HeadlessGame game(5, std::make_unique<engine::GlRenderBackend>([&] {
                              if (captureNext) {
                                  shot = engine::Renderer::Current()->CaptureScreen();
                              }
                              shown->SwapBuffers();
                          }));
        game.StartAutoplay(1, nullptr);
        for (int frame = 0; frame < kFramesBeforeLoss; ++frame) {
            game.Step();
        }
        if (loseContext) {
            EXPECT_TRUE(window->RecreateContext());
        }
        for (int frame = 0; frame < kFramesAfterLoss - 1; ++frame) {
            game.Step();
        }
        captureNext = true;
        game.Step();
    }
    return shot;
}

// Counts the pixels whose channels differ by more than the tolerance.
int DifferingPixels(const engine::Image& a, const engine::Image& b) {
    int differing = 0;
    for (int y = 0; y < a.Height(); ++y) {
        for (int x = 0; x < a.Width(); ++x) {
            auto p = a.Pixel(x, y);
            auto q = b.Pixel(x, y);
            for (int i = 0; i < 3; ++i) {
                if (std::abs(p[i] - q[i]) > kChannelTolerance) {
                    ++differing;
                    break;
                }
            }
        }
    }
    return differing;
}

std::size_t DistinctColours(const engine::Image& image) {
    std::unordered_set<uint32_t> colours;
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            auto p = image.Pixel(x, y);
            colours.insert(p[0] << 16 | p[1] << 8 | p[2]);
        }
    }
    return colours.size();
}

// Kept for a person to look at when the pictures differ.
std::string Keep(const engine::Image& image, const std::string& name) {
    std::filesystem::path path = std::filesystem::temp_directory_path() / name;
    image.WritePng(path.string());
    return path.string();
}

}  // namespace

TEST(ContextLossTest, ALevelLooksTheSameAfterItsContextWasLostAndMadeAgain) {
    if (!XvfbDisplay::Installed()) {
        GTEST_SKIP() << "Xvfb is not installed (scripts/install-deps installs it)";
    }
    XvfbDisplay display;
    ASSERT_TRUE(display.Available()) << "Xvfb did not start";
    display.UseForThisProcess();

    const engine::Image unbroken = PlayLevel(false);
    const engine::Image remade = PlayLevel(true);
    ASSERT_EQ(unbroken.Width(), 540);
    ASSERT_EQ(unbroken.Height(), 960);
    ASSERT_EQ(remade.Width(), unbroken.Width());
    ASSERT_EQ(remade.Height(), unbroken.Height());
    // The sky's gradient alone has a few hundred colours; the level's pieces, the pencils'
    // lines and the texts, with their smoothed edges, bring thousands.
    EXPECT_GT(DistinctColours(unbroken), 1000u) << "the level was drawn";

    const int differing = DifferingPixels(unbroken, remade);
    EXPECT_LE(differing, kMostDifferingShare * unbroken.Width() * unbroken.Height())
        << "pictures kept in " << Keep(unbroken, "tarnwick-context-unbroken.png") << " and "
        << Keep(remade, "tarnwick-context-remade.png");
}

}  // namespace Tarnwick
