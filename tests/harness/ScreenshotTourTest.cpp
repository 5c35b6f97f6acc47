// The screenshot tour, end to end: the real program in a window on a private Xvfb display tours
// every screen with the bot, the local leaderboard server included, writes one PNG of each at
// the window's size and ends by itself, leaving the player's own data folder alone. And the
// options it refuses, each with a message that names the fault.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/render/Image.h"
#include "harness/ScreenshotTour.h"
#include "tests/engine/platform/XvfbDisplay.h"
#include "tests/harness/ShellCommand.h"

namespace Tarnwick {

namespace {

constexpr int kWindowWidth = 540;
constexpr int kWindowHeight = 960;

class ScratchFolder {
public:
    ScratchFolder()
        : path_(std::filesystem::temp_directory_path() /
                ("tarnwick-tour-test-" + std::to_string(getpid()))) {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace

TEST(ScreenshotTourTest, ToursEveryScreenAndWritesOnePngOfEachAtTheWindowsSize) {
    if (!XvfbDisplay::Installed()) {
        GTEST_SKIP() << "Xvfb is not installed";
    }
    XvfbDisplay display;
    ASSERT_TRUE(display.Available());
    ScratchFolder scratch;
    const std::filesystem::path shots = scratch.Path() / "shots";
    const std::filesystem::path playerData = scratch.Path() / "player";
    // The player's own data folder, which the tour must not touch.
    const std::string environment =
        "DISPLAY=" + display.Name() + " XDG_DATA_HOME=" + playerData.string();

    const CommandOutput tour =
        RunProgram(environment, "--autoplay --seed 3 --screenshots " + shots.string());

    EXPECT_EQ(tour.exitCode, 0) << tour.text;
    for (const char* shot : ScreenshotTour::kShots) {
        const std::optional<engine::Image> image = engine::Image::ReadPng((shots / shot).string());
        ASSERT_TRUE(image.has_value()) << shot << " was not written or does not decode";
        EXPECT_EQ(image->Width(), kWindowWidth) << shot;
        EXPECT_EQ(image->Height(), kWindowHeight) << shot;
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(shots),
                            std::filesystem::directory_iterator()),
              static_cast<long>(ScreenshotTour::kShots.size()));
    EXPECT_FALSE(std::filesystem::exists(playerData)) << "the tour played as a new player";
}

// A bad option ends the program at once with exit code 2 and a message naming the fault; a
// good leaderboard address is taken.
TEST(ScreenshotTourTest, RefusesOptionsItCannotHonour) {
    const struct {
        const char* options;
        int exitCode;
        const char* message;
    } cases[] = {
        {"--autoplay --headless --screenshots shots", 2, "cannot run with --headless"},
        {"--screenshots shots", 2, "--screenshots needs --autoplay"},
        {"--headless --frames 1 --leaderboard-url http://board.example.org/lb/", 2,
         "--leaderboard-url: expected empty"},
        {"--headless --frames 1 --leaderboard-url https://board.example.org/lb", 2,
         "--leaderboard-url: expected empty"},
        {"--headless --frames 1 --leaderboard-url http://127.0.0.1:9/lb/", 0, ""},
        {"--headless --frames 1 --safe-area 60,40", 2, "--safe-area: give four numbers"},
        {"--headless --frames 1 --safe-area 60,40,0,0,0", 2, "--safe-area: give four numbers"},
        {"--headless --frames 1 --safe-area 60,-1,0,0", 2, "\"-1\" is not a whole number"},
        {"--headless --frames 1 --safe-area 60,,0,0", 2, "\"\" is not a whole number"},
        {"--headless --frames 1 --safe-area 400,100,0,0", 2, "the insets leave no room"},
        {"--headless --frames 1 --safe-area 0,0,200,71", 2, "the insets leave no room"},
        {"--headless --frames 1 --safe-area 60,40,0,0", 0, ""},
        {"--headless --frames 1 --level 0", 2, "tarnwick: --level must be at least 1\n"},
        {"--headless --frames 1 --level -3", 2, "tarnwick: --level must be at least 1\n"},
        {"--headless --frames 1 --level 2", 0, ""},
        {"--headless --autoplay --levels 0", 2, "tarnwick: --levels must be at least 1\n"},
        {"--headless --frames 0", 2, "tarnwick: --frames must be at least 1\n"},
        {"--headless --frames 1 --scene Nowhere", 2,
         "tarnwick: --scene: no scene is called \"Nowhere\"; the scenes are Home, Ingame, "
         "Character, Loading, Demo\n"},
        {"--headless --frames 1 --scene home", 2, "no scene is called \"home\""},
        {"--headless --frames 1 --scene Character", 0, ""},
    };
    ScratchFolder scratch;
    for (const auto& c : cases) {
        const CommandOutput outcome =
            RunProgram("", std::string(c.options) + " --data-dir " + scratch.Path().string());
        EXPECT_EQ(outcome.exitCode, c.exitCode) << c.options << "\n" << outcome.text;
        EXPECT_THAT(outcome.text, ::testing::HasSubstr(c.message)) << c.options;
    }
    EXPECT_FALSE(std::filesystem::exists("shots")) << "a refused tour makes no folder";
}

}  // namespace Tarnwick
