// The program's autoplay options, end to end: the real program runs headless with the bot and
// prints one line per level, the same lines for the same seed.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace Tarnwick {

namespace {

struct ProgramRun {
    std::vector<std::string> lines;
    int exitCode = -1;
};

// Runs the program with `options` and a fresh data folder; its standard error goes nowhere.
ProgramRun RunProgram(const std::string& options) {
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("tarnwick-autoplay-" + std::to_string(getpid()));
    std::filesystem::remove_all(data);
    const std::string command = std::string(TARNWICK_PROGRAM) + " --headless " + options +
                                " --data-dir " + data.string() + " 2>/dev/null";
    ProgramRun run;
    FILE* output = popen(command.c_str(), "r");
    if (output == nullptr) {
        return run;
    }
    char line[512];
    while (std::fgets(line, sizeof line, output) != nullptr) {
        std::string text(line);
        if (!text.empty() && text.back() == '\n') {
            text.pop_back();
        }
        run.lines.push_back(text);
    }
    const int status = pclose(output);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::filesystem::remove_all(data);
    return run;
}

}  // namespace

TEST(AutoplayProgramTest, PrintsOneLinePerLevelTheSameForTheSameSeed) {
    const ProgramRun first = RunProgram("--autoplay --levels 2 --seed 5");
    EXPECT_EQ(first.exitCode, 0);
    ASSERT_EQ(first.lines.size(), 2u);
    for (const std::string& line : first.lines) {
        EXPECT_THAT(line, ::testing::MatchesRegex(
                              "level=[0-9]+ outcome=(completed|failed) coins=[0-9]+ "
                              "body=[0-9]+ rival=[0-9]+ revived=[01] seconds=[0-9]+\\.[0-9]"));
    }
    EXPECT_EQ(RunProgram("--autoplay --levels 2 --seed 5").lines, first.lines);
}

TEST(AutoplayProgramTest, LevelOptionPlaysThatLevelEveryTime) {
    const ProgramRun run = RunProgram("--autoplay --levels 2 --level 7 --seed 5");
    EXPECT_EQ(run.exitCode, 0);
    ASSERT_EQ(run.lines.size(), 2u);
    for (const std::string& line : run.lines) {
        EXPECT_THAT(line, ::testing::StartsWith("level=7 "));
    }
}

}  // namespace Tarnwick
