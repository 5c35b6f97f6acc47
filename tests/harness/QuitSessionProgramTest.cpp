// The program itself, in a window on a private Xvfb display: however a session ends (the player
// closes the window, the program runs its --frames), the game first takes the background step,
// so the reminders it schedules on its way to the background are pending afterwards.

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "ProgramPath.h"
#include "tests/engine/platform/XvfbDisplay.h"
#include "tests/harness/ShellCommand.h"
#include "tests/harness/WindowCloser.h"

// Each test starts the program on a scratch data folder, lets the session end, then runs the
// program a second time on the same folder to list what is pending. The fixture prepares the
// display, the audio driver and the folder first, because the child inherits this process's
// environment. WaitForExit has to return before PendingReminders is called, so that the list is
// read after the session is over.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// The program started with `arguments`, its output going nowhere.
pid_t StartProgram(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    std::string program = tarnwick_build::kProgram;
    argv.push_back(program.data());
    // posix_spawn takes writable char pointers. They point into these copies, which are complete
    // before the first pointer is taken and outlive the call.
    std::vector<std::string> copies = arguments;
    for (std::string& argument : copies) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    // posix_spawn returns an error number on failure, and the pid is then set back to -1, which
    // the tests' check for a positive pid catches.
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) {
        pid = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// The program's exit code, or -1 when it has not ended by `deadline` (it is then ended).
int WaitForExit(pid_t pid, Clock::time_point deadline) {
    int status = 0;
    // With WNOHANG, waitpid returns 0 as long as the child is still running.
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (Clock::now() >= deadline) {
            kill(pid, SIGKILL);
            // This wait blocks until the killed child is reaped, so no zombie process stays
            // behind.
            waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // A program ended by a signal has no exit code and gives -1 as well.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// What `tarnwick --notifications --data-dir DIR` prints.
std::string PendingReminders(const std::filesystem::path& data) {
    return Tarnwick::RunShellCommand(std::string("'") + tarnwick_build::kProgram +
                                     "' --notifications --data-dir '" + data.string() + "'")
        .text;
}

class QuitSessionProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!XvfbDisplay::Installed()) {
            GTEST_SKIP() << "Xvfb is not installed (scripts/install-deps installs it)";
        }
        display_ = std::make_unique<XvfbDisplay>();
        ASSERT_TRUE(display_->Available()) << "Xvfb did not start";
        display_->UseForThisProcess();
        // StartProgram hands this process's environ to the child, so a variable set here reaches
        // the program.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        data_ =
            std::filesystem::temp_directory_path() / ("tarnwick-quit-" + std::to_string(getpid()));
        std::filesystem::remove_all(data_);
        std::filesystem::create_directories(data_);
    }

    // This runs after a skipped SetUp too, when display_ is still null and the reset does nothing.
    void TearDown() override {
        std::filesystem::remove_all(data_);
        display_.reset();
    }

    std::vector<std::string> Arguments(std::vector<std::string> more) const {
        std::vector<std::string> arguments = {"--scene", "Home", "--data-dir", data_.string()};
        arguments.insert(arguments.end(), more.begin(), more.end());
        return arguments;
    }

    std::unique_ptr<XvfbDisplay> display_;
    std::filesystem::path data_;
};

TEST_F(QuitSessionProgramTest, ClosingTheWindowSchedulesTheReminders) {
    const pid_t program = StartProgram(Arguments({}));
    ASSERT_GT(program, 0);
    // The result is kept and asserted only after WaitForExit, so that the program is reaped even
    // when its window never appeared.
    const bool closed = CloseShownWindow(display_->Name(), "Tarnwick", std::chrono::seconds(60));
    const int exitCode = WaitForExit(program, Clock::now() + std::chrono::seconds(60));
    ASSERT_TRUE(closed) << "the game's window never showed a frame";
    EXPECT_EQ(exitCode, 0) << "closing the window ends the program normally";

    const std::string pending = PendingReminders(data_);
    EXPECT_NE(pending.find("daily_notification_chanel_id  Hey. What's up !!!: Come back. There are "
                           "new levels !!!"),
              std::string::npos)
        << pending;
    EXPECT_NE(pending.find("reward_coins_notification_chanel_id  Hey. What's up !!!: Your reward "
                           "is ready. Claim it now !!!"),
              std::string::npos)
        << pending;
}

// The end of --frames N goes through the same step.
TEST_F(QuitSessionProgramTest, RunningOutOfFramesSchedulesTheReminders) {
    // Nothing closes the window here: the program stops by itself after 20 frames.
    const pid_t program = StartProgram(Arguments({"--frames", "20"}));
    ASSERT_GT(program, 0);
    EXPECT_EQ(WaitForExit(program, Clock::now() + std::chrono::seconds(120)), 0);
    const std::string pending = PendingReminders(data_);
    // The ids are enough here, as the test above checks the full wording.
    EXPECT_NE(pending.find("daily_notification_chanel_id"), std::string::npos) << pending;
    EXPECT_NE(pending.find("reward_coins_notification_chanel_id"), std::string::npos) << pending;
}

}  // namespace
