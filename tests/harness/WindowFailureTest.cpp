// The program when its window cannot be had: it says why in one line, naming what is missing
// (a display at all, or an OpenGL ES 3.0 context on the display there is), points to
// --headless, and ends with exit code 1.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/engine/platform/XvfbDisplay.h"
#include "tests/harness/ShellCommand.h"

namespace Tarnwick {

namespace {

using ::testing::EndsWith;
using ::testing::StartsWith;

TEST(WindowFailureTest, SaysInOneLineWhetherTheDisplayOrItsOpenGlEs3ContextIsMissing) {
    if (!XvfbDisplay::Installed()) {
        GTEST_SKIP() << "Xvfb is not installed (scripts/install-deps installs it)";
    }
    XvfbDisplay display;
    ASSERT_TRUE(display.Available()) << "Xvfb did not start";
    const std::filesystem::path data = std::filesystem::temp_directory_path() /
                                       ("tarnwick-window-test-" + std::to_string(getpid()));
    struct Case {
        std::string environment;
        const char* line;
    };
    // Mesa offers no context above the version it is told to stop at.
    const Case cases[] = {
        {"-u DISPLAY -u WAYLAND_DISPLAY", "tarnwick: there is no display to open the window on ("},
        {"DISPLAY=" + display.Name() + " LIBGL_ALWAYS_SOFTWARE=1 MESA_GLES_VERSION_OVERRIDE=2.0",
         "tarnwick: this display offers no OpenGL ES 3.0 context ("},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.environment);
        const CommandOutput run = RunProgram(c.environment + " SDL_AUDIODRIVER=dummy",
                                             "--frames 5 --data-dir " + data.string());
        EXPECT_EQ(run.exitCode, 1) << run.text;
        // The program's own lines; a system library may add its own complaint.
        std::vector<std::string> ours;
        for (const std::string& line : run.Lines()) {
            if (line.rfind("tarnwick", 0) == 0) {
                ours.push_back(line);
            }
        }
        ASSERT_EQ(ours.size(), 1u) << run.text;
        EXPECT_THAT(ours[0], StartsWith(c.line));
        EXPECT_THAT(ours[0], EndsWith("); try --headless"));
    }
    std::filesystem::remove_all(data);
}

}  // namespace

}  // namespace Tarnwick
