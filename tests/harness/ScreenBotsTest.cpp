// The screen bots' own choices in the real game: the level bot aimed at the obstacles kills
// the pencil, and the revive bot told to decline loses the level; from the home screen, with a
// real leaderboard (the local server on 127.0.0.1), the menu bot enters a name, takes the
// next one when the board already has it, and the board then holds the bot with its level.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/EscapeURL.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/storage/KeyValueStore.h"
#include "game/services/LeaderboardManager.h"
#include "game/services/PlayerPrefsKeys.h"
#include "game/services/ServicesManager.h"
#include "harness/AutoplayBot.h"
#include "harness/HeadlessGame.h"
#include "harness/IngameBot.h"
#include "harness/LocalLeaderboardServer.h"
#include "harness/MenuBot.h"
#include "harness/ReviveBot.h"
#include "harness/TestingLevelOption.h"

namespace Tarnwick {

namespace {

// Steps `game` until `done` or `seconds` of 1/60 s frames; whether `done` held.
bool RunFor(HeadlessGame& game, float seconds, const std::function<bool()>& done) {
    for (int frame = 0; frame < static_cast<int>(seconds * 60.0f); ++frame) {
        if (done()) {
            return true;
        }
        game.Step();
    }
    return done();
}

}  // namespace

TEST(ScreenBotsTest, CrashingKillsThePencilAndADeclinedReviveLosesTheLevel) {
    HeadlessGame game(11);
    // A level with obstacles on every straight.
    TestingLevelOption level(12);
    game.Engine().AddSystem(level);
    std::vector<LevelResult> results;
    AutoplayBot& bot =
        game.StartAutoplay(1, [&](const LevelResult& result) { results.push_back(result); });
    bot.Ingame().aim = IngameBot::Aim::Crash;
    bot.Revive().declines = true;

    ASSERT_TRUE(RunFor(game, 120.0f, [&] { return !results.empty(); }));
    EXPECT_FALSE(results[0].completed);
    EXPECT_EQ(results[0].body, 0) << "the pencil died before the finish";
    EXPECT_FALSE(results[0].revived);
    game.Engine().RemoveSystem(level);
}

TEST(ScreenBotsTest, TheMenuBotRegistersTheNextNameWhenItsFirstIsTaken) {
    const std::filesystem::path scratch = std::filesystem::temp_directory_path() /
                                          ("tarnwick-bots-board-" + std::to_string(getpid()));
    std::filesystem::create_directories(scratch);
    engine::HttpClient http;
    {
        auto server = LocalLeaderboardServer::Start(scratch / "board.sqlite");
        ASSERT_NE(server, nullptr);
        HeadlessGame game(3);
        game.Engine().AddSystem(http);
        game.StartAutoplay(0, nullptr, "Home");
        LeaderboardManager& board = *ServicesManager::Instance()->LeaderboardManager();
        board.baseAddress = server->BaseAddress();
        const std::string taken = MenuBot::LeaderboardName(0);
        for (const std::string& name : {taken, std::string("Graphite Gail")}) {
            auto request = engine::HttpGet(board.baseAddress + board.leaderboardPrivateCode +
                                           "/add/" + engine::EscapeURL(name) + "/9");
            while (!request->IsDone()) {
                http.Poll();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }

        // Frames paced a little, so that the board's answers arrive within the client's wait.
        const bool registered = RunFor(game, 300.0f, [] {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            return !engine::KeyValueStore::Current()
                        .GetString(PlayerPrefsKeys::PPK_SAVED_USER_NAME)
                        .empty();
        });
        ASSERT_TRUE(registered) << "no name was registered";
        EXPECT_EQ(engine::KeyValueStore::Current().GetString(PlayerPrefsKeys::PPK_SAVED_USER_NAME),
                  MenuBot::LeaderboardName(1));

        // The name is stored when its check answers; its post may still be on the way, so
        // the board is asked again until it shows the name (or a few tries have passed).
        std::string rows;
        for (int attempt = 0;
             attempt < 10 && rows.find(MenuBot::LeaderboardName(1) + "|") == std::string::npos;
             ++attempt) {
            rows.clear();
            bool answered = false;
            board.GetPlayerLeaderboardData([&](std::vector<LeaderboardData> list) {
                answered = true;
                for (const LeaderboardData& row : list) {
                    rows += row.Username() + "|" + std::to_string(row.Level()) + "\n";
                }
            });
            RunFor(game, 5.0f, [&] {
                std::this_thread::sleep_for(std::chrono::microseconds(200));
                return answered;
            });
        }
        EXPECT_NE(rows.find(MenuBot::LeaderboardName(1) + "|"), std::string::npos) << rows;
        EXPECT_NE(rows.find(taken + "|9\n"), std::string::npos) << rows;
        game.Engine().RemoveSystem(http);
    }
    std::filesystem::remove_all(scratch);
}

}  // namespace Tarnwick
