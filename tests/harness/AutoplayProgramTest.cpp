// The program's autoplay options, end to end: the real program runs headless with the bot and
// prints one line per level, the same lines for the same seed; from the home screen it also
// claims the daily reward, buys skins and doubles the coins of every other completed level
// (one more line each), which the saved settings show afterwards.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "ProgramPath.h"
#include "engine/net/HttpClient.h"
#include "engine/storage/SqliteStore.h"
#include "game/scenes/ServicesSettings.h"
#include "game/services/PlayerPrefsKeys.h"
#include "harness/LocalLeaderboardServer.h"
#include "tests/harness/ShellCommand.h"

namespace Tarnwick {

namespace {

struct ProgramRun {
    std::vector<std::string> lines;
    int exitCode = -1;

    // The per-level lines, without the doubling lines between them.
    std::vector<std::string> LevelLines() const {
        std::vector<std::string> levels;
        for (const std::string& line : lines) {
            if (line.find(" outcome=") != std::string::npos) {
                levels.push_back(line);
            }
        }
        return levels;
    }
};

const char* const kLevelLine =
    "level=[0-9]+ outcome=(completed|failed) coins=[0-9]+ body=[0-9]+ rival=[0-9]+ "
    "revived=[01] seconds=[0-9]+\\.[0-9]";
const char* const kDoubledLine = "level=[0-9]+ doubled coins=[0-9]+";

std::filesystem::path DataFolder() {
    return std::filesystem::temp_directory_path() /
           ("tarnwick-autoplay-" + std::to_string(getpid()));
}

// Runs the program with `options` and a fresh data folder (DataFolder(), removed afterwards
// unless `keepData`), with the variables `environment` ("NAME=value ...") set; its standard
// error goes nowhere.
ProgramRun RunProgram(const std::string& options, bool keepData = false,
                      const std::string& environment = "") {
    const std::filesystem::path data = DataFolder();
    std::filesystem::remove_all(data);
    const std::string command = environment + " " + std::string(tarnwick_build::kProgram) +
                                " --headless " + options + " --data-dir " + data.string() +
                                " 2>/dev/null";
    const CommandOutput output = RunShellCommand(command);
    const ProgramRun run{output.Lines(), output.exitCode};
    if (!keepData) {
        std::filesystem::remove_all(data);
    }
    return run;
}

}  // namespace

TEST(AutoplayProgramTest, PrintsOneLinePerLevelTheSameForTheSameSeed) {
    const ProgramRun first = RunProgram("--autoplay --levels 2 --seed 5");
    EXPECT_EQ(first.exitCode, 0);
    EXPECT_EQ(first.LevelLines().size(), 2u);
    for (const std::string& line : first.lines) {
        EXPECT_THAT(line, ::testing::AnyOf(::testing::MatchesRegex(kLevelLine),
                                           ::testing::MatchesRegex(kDoubledLine)));
    }
    EXPECT_EQ(RunProgram("--autoplay --levels 2 --seed 5").lines, first.lines);
}

// The screenshot of a level's end goes to the cache inside --data-dir, not the XDG cache that
// every run shares, so a run with a fresh data folder starts without another run's picture.
TEST(AutoplayProgramTest, TheCacheLivesInTheDataFolder) {
    const std::filesystem::path sharedCache = DataFolder().string() + "-xdg-cache";
    std::filesystem::remove_all(sharedCache);
    const ProgramRun run = RunProgram("--scene Ingame --autoplay --levels 1 --seed 1", true,
                                      "XDG_CACHE_HOME=" + sharedCache.string());
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.LevelLines().size(), 1u);
    EXPECT_TRUE(std::filesystem::is_regular_file(DataFolder() / "cache" / "Screenshot.png"));
    EXPECT_FALSE(std::filesystem::exists(sharedCache));
    std::filesystem::remove_all(DataFolder());
}

// The program's haptics are the desktop's, which log each pulse: a level the bot plays to the
// finish pulses there once (0.12 s), obstacle hits pulse briefly (0.04 s) on the way; with the
// vibration switched off in the player's store, nothing pulses.
TEST(AutoplayProgramTest, TheDesktopHapticsLogTheLevelsPulsesUnlessVibrationIsOff) {
    const std::string prefix = "tarnwick: debug: haptics: pulse ";
    for (const bool vibration : {true, false}) {
        SCOPED_TRACE(vibration ? "vibration on" : "vibration off");
        const std::filesystem::path data = DataFolder();
        std::filesystem::remove_all(data);
        if (!vibration) {
            engine::SqliteStore store(data / engine::SqliteStore::kFileName);
            store.SetInt(PlayerPrefsKeys::PPK_VIBRATION, 0);
            ASSERT_TRUE(store.Flush());
        }
        const CommandOutput output = RunShellCommand(
            std::string(tarnwick_build::kProgram) +
            " --headless --scene Ingame --autoplay --levels 1 --seed 1 --data-dir " +
            data.string() + " 2>&1");
        std::filesystem::remove_all(data);
        EXPECT_EQ(output.exitCode, 0);
        std::vector<std::string> pulses;
        bool reachedFinish = false;
        for (const std::string& line : output.Lines()) {
            if (line.rfind(prefix, 0) == 0) {
                pulses.push_back(line.substr(prefix.size()));
            }
            reachedFinish = reachedFinish || (line.find(" outcome=") != std::string::npos &&
                                              line.find(" body=0 ") == std::string::npos);
        }
        ASSERT_TRUE(reachedFinish) << output.text;
        for (const std::string& pulse : pulses) {
            EXPECT_THAT(pulse,
                        ::testing::AnyOf("0.040 s at 0.60", "0.120 s at 0.80", "0.250 s at 1.00"));
        }
        EXPECT_EQ(std::count(pulses.begin(), pulses.end(), "0.120 s at 0.80"), vibration ? 1 : 0);
        if (!vibration) {
            EXPECT_TRUE(pulses.empty());
        }
    }
}

TEST(AutoplayProgramTest, LevelOptionPlaysThatLevelEveryTime) {
    const ProgramRun run = RunProgram("--autoplay --levels 2 --level 7 --seed 5");
    EXPECT_EQ(run.exitCode, 0);
    ASSERT_EQ(run.LevelLines().size(), 2u);
    for (const std::string& line : run.LevelLines()) {
        EXPECT_THAT(line, ::testing::StartsWith("level=7 "));
    }
}

// Slow, uneven frames of 50-330 ms drawn from the seed, on level 55 where the pencil runs at 30
// and more: every level still ends with its line, and the same seed plays the same again.
TEST(AutoplayProgramTest, FrameTimeDrawsEachFrameAndEveryLevelStillEnds) {
    const std::string options =
        "--scene Ingame --autoplay --levels 3 --level 55 --seed 4 --frame-time 0.05:0.33";
    const ProgramRun first = RunProgram(options);
    EXPECT_EQ(first.exitCode, 0);
    ASSERT_EQ(first.LevelLines().size(), 3u);
    for (const std::string& line : first.LevelLines()) {
        EXPECT_THAT(line, ::testing::MatchesRegex(kLevelLine));
    }
    EXPECT_EQ(RunProgram(options).lines, first.lines);
}

// A level splits a long frame into several update steps; --screenshot still writes the last
// frame of --frames, however many steps the frames before it ran.
TEST(AutoplayProgramTest, ScreenshotIsOfTheLastFrameWhateverTheFramesLength) {
    const std::filesystem::path shot = DataFolder().string() + "-last-frame.png";
    for (const char* frameTime : {"", "--frame-time 0.1:0.33"}) {
        SCOPED_TRACE(frameTime);
        std::filesystem::remove(shot);
        const ProgramRun run = RunProgram(std::string("--scene Ingame --seed 3 --frames 40 ") +
                                          frameTime + " --screenshot " + shot.string());
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_TRUE(std::filesystem::is_regular_file(shot));
    }
    std::filesystem::remove(shot);
}

TEST(AutoplayProgramTest, FrameTimeTakesTwoLengthsUpToAThirdOfASecondHeadlessOnly) {
    const struct {
        const char* options;
        const char* message;
    } faults[] = {
        {"--headless --frame-time 0.05", "give two numbers of seconds, MIN:MAX"},
        {"--headless --frame-time 0.05:fast", "\"fast\" is not a number of seconds"},
        {"--headless --frame-time nan:0.1", "\"nan\" is not a number of seconds"},
        {"--headless --frame-time 0:0.1", "0 < MIN <= MAX <= 1/3 s"},
        {"--headless --frame-time 0.2:0.1", "0 < MIN <= MAX <= 1/3 s"},
        {"--headless --frame-time 0.1:0.34", "0 < MIN <= MAX <= 1/3 s"},
        {"--frame-time 0.1:0.2", "--frame-time needs --headless"},
    };
    for (const auto& fault : faults) {
        SCOPED_TRACE(fault.options);
        const CommandOutput output =
            Tarnwick::RunProgram("", std::string(fault.options) + " --frames 1");
        EXPECT_EQ(output.exitCode, 2);
        EXPECT_THAT(output.text, ::testing::HasSubstr(fault.message));
    }
}

// The whole game from the home screen for ten levels: every coin in the store is one the
// player started with, got from the daily reward or claimed at a level's end (all but the
// last: the program quits as it ends; a doubled level's claim is its doubled coins), less the
// prices of the skins it unlocked.
TEST(AutoplayProgramTest, WholeGameFromHomeKeepsTheBooksInTheStore) {
    constexpr int kLevels = 10;
    constexpr int kStartingCoins = 100;  // the coin balance of a new player
    const ProgramRun run = RunProgram("--autoplay --levels 10 --seed 5", true);
    EXPECT_EQ(run.exitCode, 0);
    ASSERT_EQ(run.LevelLines().size(), static_cast<size_t>(kLevels));
    int completed = 0;
    int doubled = 0;
    // The coins claimed at each level's end: the level's, or the doubled amount after them.
    std::vector<int> claims;
    const std::regex level("level=([0-9]+) outcome=([a-z]+) coins=([0-9]+) .*");
    const std::regex doubling("level=([0-9]+) doubled coins=([0-9]+)");
    for (const std::string& line : run.lines) {
        std::smatch match;
        if (std::regex_match(line, match, doubling)) {
            ASSERT_FALSE(claims.empty()) << line;
            EXPECT_EQ(std::stoi(match[2]), 2 * claims.back()) << line;
            claims.back() = std::stoi(match[2]);
            ++doubled;
            continue;
        }
        ASSERT_TRUE(std::regex_match(line, match, level)) << line;
        completed += match[2] == "completed" ? 1 : 0;
        claims.push_back(std::stoi(match[3]));
    }
    EXPECT_GE(doubled, 1) << "every other completed level's coins are doubled";
    claims.back() = 0;  // the last level ends the program before its claim
    int claimed = 0;
    for (int claim : claims) {
        claimed += claim;
    }

    const ServicesSettings settings = ServicesSettings::Load();
    const engine::SqliteStore store(DataFolder() / engine::SqliteStore::kFileName);
    int spent = 0;
    int unlockedBought = 0;
    for (const CharacterConfiguration& skin : settings.characterConfigurations) {
        if (skin.characterPrice > 0 && store.GetInt(skin.characterName) == 1) {
            spent += skin.characterPrice;
            ++unlockedBought;
        }
    }
    EXPECT_GE(unlockedBought, 1);
    EXPECT_EQ(store.GetInt(PlayerPrefsKeys::PPK_SAVED_LEVEL), 1 + completed);
    EXPECT_EQ(store.GetInt(PlayerPrefsKeys::PPK_SAVED_DAILY_REWARD_CONFIGURATION_INDEX), 1);
    const int dailyReward = settings.dailyRewardConfigurations.front().CoinAmount();
    EXPECT_EQ(store.GetInt(PlayerPrefsKeys::PPK_TOTAL_COINS),
              kStartingCoins + dailyReward + claimed - spent);
    // The skin selected is one that was bought.
    const int selected = store.GetInt(PlayerPrefsKeys::PPK_SELECTED_CHARACTER);
    ASSERT_LT(selected, static_cast<int>(settings.characterConfigurations.size()));
    EXPECT_EQ(store.GetInt(settings.characterConfigurations[selected].characterName), 1);
    std::filesystem::remove_all(DataFolder());
}

// The last level of a run completes and the program quits in the same frame, just as the post
// of the new level to the board starts: the loop runs on for it (a second at most) and the
// board then has the new level.
TEST(AutoplayProgramTest, TheBoardGetsTheLevelCompletedJustBeforeTheProgramQuits) {
    const std::filesystem::path data = DataFolder();
    const std::filesystem::path board = DataFolder().string() + "-board";
    std::filesystem::remove_all(data);
    std::filesystem::remove_all(board);
    std::filesystem::create_directories(board);
    std::unique_ptr<LocalLeaderboardServer> server =
        LocalLeaderboardServer::Start(board / "board.sqlite");
    ASSERT_TRUE(server) << "the local leaderboard server did not start";
    {
        engine::SqliteStore store(data / engine::SqliteStore::kFileName);
        store.SetString(PlayerPrefsKeys::PPK_SAVED_USER_NAME, "Quitter");
    }
    const CommandOutput output = RunShellCommand(
        std::string(tarnwick_build::kProgram) +
        " --headless --scene Ingame --autoplay --levels 1 --seed 1 --data-dir " + data.string() +
        " --leaderboard-url " + server->BaseAddress() + " 2>/dev/null");
    EXPECT_EQ(output.exitCode, 0);
    ASSERT_EQ(output.Lines().size(), 1u);
    ASSERT_THAT(output.Lines().front(), ::testing::StartsWith("level=1 outcome=completed "));

    engine::HttpClient client;
    const std::shared_ptr<engine::HttpRequest> fetch = client.Get(
        server->BaseAddress() + ServicesSettings::Load().leaderboardPublicCode + "/pipe");
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!fetch->IsDone() && std::chrono::steady_clock::now() < until) {
        client.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_EQ(fetch->Result(), engine::HttpResult::Success);
    EXPECT_THAT(fetch->Text(), ::testing::StartsWith("Quitter|2|"));
    server.reset();
    std::filesystem::remove_all(data);
    std::filesystem::remove_all(board);
}

}  // namespace Tarnwick
