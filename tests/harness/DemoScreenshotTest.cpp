// The program itself: `tarnwick --demo --screenshot` in a window on a private Xvfb display, and
// what the screenshot shows.

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "ProgramPath.h"
#include "engine/render/Image.h"
#include "harness/DemoScene.h"
#include "tests/engine/platform/XvfbDisplay.h"

using engine::Image;

namespace {

// The test runs the built program through the shell, reads back the PNG it saves and compares
// chosen pixels with the DemoLook colours. ToBytes rounds those float colours to the 0-255 scale
// (0.5 becomes 128), and Near allows each channel a small difference, so that the corner checks,
// the panel check and the count of panel pixels share one tolerance.
std::array<int, 3> ToBytes(const float (&color)[3]) {
    return {static_cast<int>(color[0] * 255 + 0.5f), static_cast<int>(color[1] * 255 + 0.5f),
            static_cast<int>(color[2] * 255 + 0.5f)};
}

::testing::AssertionResult Near(std::array<uint8_t, 3> pixel, std::array<int, 3> expected,
                                int tolerance = 6) {
    for (int i = 0; i < 3; ++i) {
        if (std::abs(pixel[i] - expected[i]) > tolerance) {
            return ::testing::AssertionFailure()
                   << "pixel (" << int(pixel[0]) << ", " << int(pixel[1]) << ", " << int(pixel[2])
                   << ") is not near (" << expected[0] << ", " << expected[1] << ", " << expected[2]
                   << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

TEST(DemoScreenshotTest, ShowsTheGradientThePanelAndItsTitle) {
    if (!XvfbDisplay::Installed()) {
        GTEST_SKIP() << "Xvfb is not installed (scripts/install-deps installs it)";
    }
    XvfbDisplay display;
    ASSERT_TRUE(display.Available()) << "Xvfb did not start";
    // substr(1) drops the display name's leading colon, so a display :99 gives
    // tarnwick-demo-99.png.
    std::filesystem::path shot = std::filesystem::temp_directory_path() /
                                 ("tarnwick-demo-" + display.Name().substr(1) + ".png");
    // With any leftover gone, a PNG found after the run can only come from this run.
    std::filesystem::remove(shot);
    std::string command =
        "DISPLAY=" + display.Name() + " LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy '" +
        tarnwick_build::kProgram + "' --demo --frames 30 --screenshot '" + shot.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    std::optional<Image> image = Image::ReadPng(shot.string());
    // Removed before the assertions, so a failing check leaves no file behind.
    std::filesystem::remove(shot);
    ASSERT_TRUE(image);
    ASSERT_EQ(image->Width(), 540);
    ASSERT_EQ(image->Height(), 960);

    EXPECT_TRUE(Near(image->Pixel(4, 0), ToBytes(Tarnwick::DemoLook::kTopColor)));
    EXPECT_TRUE(Near(image->Pixel(4, 959), ToBytes(Tarnwick::DemoLook::kBottomColor)));
    // The panel stands in the upper third, its title near its top.
    std::array<int, 3> panel = ToBytes(Tarnwick::DemoLook::kPanelColor);
    EXPECT_TRUE(Near(image->Pixel(60, 200), panel));
    int white = 0;
    int panelColoured = 0;
    // The box is 340 by 60, 20400 pixels in all. A pixel blended at a letter's edge may count as
    // neither white nor panel, so the two minimums leave room for that.
    for (int y = 90; y < 150; ++y) {
        for (int x = 100; x < 440; ++x) {
            auto pixel = image->Pixel(x, y);
            white += pixel[0] > 230 && pixel[1] > 230 && pixel[2] > 230;
            panelColoured += Near(pixel, panel);
        }
    }
    EXPECT_GT(white, 800) << "the title's letters";
    EXPECT_GT(panelColoured, 5000) << "the panel between the letters";
}

}  // namespace
