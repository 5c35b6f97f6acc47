// The leaderboard client against the local leaderboard server on 127.0.0.1: the wire protocol,
// the rows it builds, the name check, and every way a request can fail.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/net/EscapeURL.h"
#include "engine/net/HttpClient.h"
#include "game/services/LeaderboardManager.h"
#include "game/services/PlayerPrefsKeys.h"
#include "tests/game/services/LeaderboardServer.h"
#include "tests/game/services/ServicesFixture.h"
#include "tests/support/LogCapture.h"

namespace Tarnwick {
namespace {

// Turns rows into "name=level" strings, so that a whole board can be compared in one check and a
// mismatch prints readably.
std::vector<std::string> Names(const std::vector<LeaderboardData>& rows) {
    std::vector<std::string> names;
    for (const LeaderboardData& row : rows) {
        names.push_back(row.Username() + "=" + std::to_string(row.Level()));
    }
    return names;
}

TEST(LeaderboardRowsTest, RepliesBecomeSortedRowsWithoutBlankOrBrokenOnes) {
    struct Case {
        const char* name;
        const char* reply;
        int maxUserAmount;
        std::vector<std::string> rows;
    };
    // A row is name, then level, separated by bars, and anything further is ignored. The level has
    // to be plain decimal digits with an optional minus: "-1" passes, while "+3", " 4", "12a" and
    // a number beyond the int range drop their row without harming the others.
    const Case cases[] = {
        {"empty", "", 100, {}},
        {"line feeds only", "\n\n\n", 100, {}},
        {"trailing and blank lines", "a|3|0||\n\nb|9|0||\n\n", 100, {"b=9", "a=3"}},
        {"fields past the level ignored", "a|1|55|text|date\n", 100, {"a=1"}},
        {"highest level first", "a|2\nb|10\nc|-1\nd|7\n", 100, {"b=10", "d=7", "a=2", "c=-1"}},
        {"rows without a decimal level skipped",
         "nolevel\nbad|12a\nempty||\nplus|+3\nspace| 4\nok|4\nhuge|99999999999\n",
         100,
         {"ok=4"}},
        {"empty name kept", "|5\n", 100, {"=5"}},
        {"cut to the best", "a|1\nb|2\nc|3\n", 2, {"c=3", "b=2"}},
        {"zero keeps all", "a|1\nb|2\nc|3\n", 0, {"c=3", "b=2", "a=1"}},
        {"minus one keeps all", "a|1\nb|2\nc|3\n", -1, {"c=3", "b=2", "a=1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Names(LeaderboardManager::ParseRows(c.reply, c.maxUserAmount)), c.rows);
    }
}

TEST(LeaderboardRowsTest, AHundredOfOneHundredFiftyRowsAreTheHighest) {
    std::string reply;
    // 37 and 150 share no factor, so the 150 names all differ. The levels arrive in rising order,
    // so cutting before sorting would keep 1 to 100, while the right result is 150 down to 51.
    for (int level = 1; level <= 150; ++level) {
        reply +=
            "player" + std::to_string((level * 37) % 150) + "|" + std::to_string(level) + "|0||\n";
    }
    const std::vector<LeaderboardData> rows = LeaderboardManager::ParseRows(reply, 100);
    ASSERT_EQ(rows.size(), 100u);
    EXPECT_EQ(rows.front().Level(), 150);
    EXPECT_EQ(rows.back().Level(), 51);
    EXPECT_EQ(LeaderboardManager::ParseRows(reply, -1).size(), 150u);
    EXPECT_EQ(LeaderboardManager::ParseRows(reply, 0).size(), 150u);
}

// One server process serves the whole suite, so its rows and its fault setting outlive a test. The
// constructor resets both, and each test then starts on an empty board.
class LeaderboardManagerTest : public ServicesFixture {
protected:
    static void SetUpTestSuite() { server_ = std::make_unique<LeaderboardServer>(); }
    static void TearDownTestSuite() { server_.reset(); }

    LeaderboardManagerTest() {
        // The client works as an engine system, so it has to be registered before the first
        // request below, which waits for its reply by stepping frames.
        harness_.GetEngine().AddSystem(http_);
        StartServices();
        Board().baseAddress = server_->Address() + "/lb/";
        // The fault is lifted first, because the clear that follows goes to a board path and could
        // itself be hit by a fault left from the test before.
        Control("/_control/fault/none");
        Control("/lb/" + Settings().leaderboardPrivateCode + "/clear");
    }

    // http_ belongs to this class and is destroyed before the harness in the base class, so the
    // engine has to let go of it here.
    ~LeaderboardManagerTest() override { harness_.GetEngine().RemoveSystem(http_); }

    void SetUp() override { ASSERT_TRUE(server_->Running()) << "the local server did not start"; }

    void TearDown() override {
        // The codes are secrets: nothing logged may hold them.
        for (const std::string& line : log_.Texts()) {
            EXPECT_EQ(line.find(Settings().leaderboardPrivateCode), std::string::npos);
            EXPECT_EQ(line.find(Settings().leaderboardPublicCode), std::string::npos);
        }
    }

    LeaderboardManager& Board() { return *Services().LeaderboardManager(); }

    // Frames of 1/60 s of game time, each after a few milliseconds of real time, until `done`.
    template <class Done>
    bool RunUntil(Done done, int maxFrames = 600) {
        // The sleep gives the server real time to answer, while the step advances game time. By
        // default 600 frames make 10 seconds of game time, well past the manager's wait of 3
        // seconds, so its own time-out is seen before this loop gives up.
        for (int frame = 0; frame < maxFrames; ++frame) {
            if (done()) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
            harness_.Step();
        }
        // Asks once more, so that something completed by the very last frame still counts.
        return done();
    }

    // A GET of the server's own routes (set-up, faults), straight through the client.
    std::string Control(const std::string& path) {
        // Returns only after the reply is in, so the server has carried out the command before the
        // test goes on.
        auto request = http_.Get(server_->Address() + path);
        EXPECT_TRUE(RunUntil([&] { return request->IsDone(); }));
        EXPECT_EQ(request->Result(), engine::HttpResult::Success);
        return request->Text();
    }
    // The name goes into the path as it is, so a caller with special characters has to escape it
    // first.
    void Add(const std::string& name, int level) {
        Control("/lb/" + Settings().leaderboardPrivateCode + "/add/" + name + "/" +
                std::to_string(level));
    }

    // An empty result means the callback did not run within the frame limit. That differs from
    // false, so comparing with either value also fails when no answer came.
    std::optional<bool> Connected() {
        std::optional<bool> result;
        Board().CheckConnectedToDreamloServices([&](bool connected) { result = connected; });
        RunUntil([&] { return result.has_value(); });
        return result;
    }
    std::optional<bool> Taken(const std::string& name) {
        std::optional<bool> result;
        Board().CheckUsernameExists(name, [&](bool taken) { result = taken; });
        RunUntil([&] { return result.has_value(); });
        return result;
    }
    // As with Connected, no value means no callback. An empty list is a real answer.
    std::optional<std::vector<std::string>> Rows() {
        std::optional<std::vector<std::string>> result;
        Board().GetPlayerLeaderboardData(
            [&](std::vector<LeaderboardData> rows) { result = Names(rows); });
        RunUntil([&] { return result.has_value(); });
        return result;
    }

    static inline std::unique_ptr<LeaderboardServer> server_;
    engine::HttpClient http_;
    LogCapture log_;
};

TEST_F(LeaderboardManagerTest, AnEmptyBoardAnswersAndEveryNameOnItIsFree) {
    EXPECT_EQ(Connected(), true);
    EXPECT_EQ(Rows(), std::vector<std::string>{});
    // An empty reply is a successful one. It must not be mistaken for a failed fetch, which would
    // report the name as taken.
    EXPECT_EQ(Taken("Ann"), false) << "the first name on an empty board can be registered";
    EXPECT_TRUE(log_.Texts(engine::LogLevel::Debug).empty());
}

TEST_F(LeaderboardManagerTest, ThePostedLevelComesBackUnderTheEscapedName) {
    // Characters such as "/", "?", "#" and "%" would split or alter the request path if they were
    // sent unescaped. None of the names holds a bar, which separates the fields of a reply.
    const char* names[] = {"Ann Lee", "Zoë+1 (x)*~.-_", "a/b?c#d&e=f%g"};
    int level = 3;
    for (const char* name : names) {
        store_.SetString(PlayerPrefsKeys::PPK_SAVED_USER_NAME, name);
        store_.SetInt(PlayerPrefsKeys::PPK_SAVED_LEVEL, level);
        // The next round overwrites the stored name and level without stepping a frame, so each
        // post has to take both at the moment of the call.
        Board().SetPlayerLeaderboardData();
        ++level;
    }
    std::optional<std::vector<std::string>> rows;
    // Posting has no callback, so the board is fetched again and again until all three rows have
    // arrived.
    RunUntil([&] {
        rows = Rows();
        return rows && rows->size() == 3;
    });
    // The levels were handed out as 3, 4 and 5, so sorting by the highest puts the names in
    // reverse order.
    EXPECT_EQ(rows, (std::vector<std::string>{"a/b?c#d&e=f%g=5", "Zoë+1 (x)*~.-_=4", "Ann Lee=3"}));
}

TEST_F(LeaderboardManagerTest, APostWithoutAStoredLevelSendsZero) {
    store_.SetString(PlayerPrefsKeys::PPK_SAVED_USER_NAME, "Bo");
    Board().SetPlayerLeaderboardData();
    std::optional<std::vector<std::string>> rows;
    RunUntil([&] {
        rows = Rows();
        return rows && !rows->empty();
    });
    EXPECT_EQ(rows, std::vector<std::string>{"Bo=0"});
}

TEST_F(LeaderboardManagerTest, TheBoardComesSortedAndCut) {
    Add("low", 2);
    Add("high", 40);
    Add("mid", 17);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"high=40", "mid=17", "low=2"}));
    // The limit applies after sorting: of 40, 17 and 2 it is the lowest that goes.
    Board().maxUserAmount = 2;
    EXPECT_EQ(Rows(), (std::vector<std::string>{"high=40", "mid=17"}));
}

TEST_F(LeaderboardManagerTest, NamesAreComparedExactlyAndEachComparedRowIsLogged) {
    Add("Ann", 9);
    Add("Bob", 5);
    struct Case {
        const char* name;
        bool taken;
        std::vector<std::string> lines;
    };
    // Each line holds the row's name and then the name asked for. Rows are compared from the
    // highest level down, and the check stops at a match: Ann at 9 comes before Bob at 5, so
    // asking for Ann logs one line and asking for Bob logs two. Case and a trailing space make a
    // different name.
    const Case cases[] = {
        {"Ann", true, {"Ann Ann"}},
        {"Bob", true, {"Ann Bob", "Bob Bob"}},
        {"ann", false, {"Ann ann", "Bob ann"}},
        {"Ann ", false, {"Ann Ann ", "Bob Ann "}},
        {"Cy", false, {"Ann Cy", "Bob Cy"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log_.lines.clear();
        EXPECT_EQ(Taken(c.name), c.taken);
        EXPECT_EQ(log_.Texts(engine::LogLevel::Debug), c.lines);
        EXPECT_EQ(log_.Texts(), c.lines) << "the name check's lines are the only log output";
    }
}

// A name from the server reaches the log without the control characters that would reach the
// terminal (the local server already turns those below U+0020 into "_"; DEL and the C1 controls,
// such as the one-character escape U+009B, it passes on); it is still compared as it came.
TEST_F(LeaderboardManagerTest, TheNameCheckLogsNoControlCharacters) {
    // The bytes C2 9B are U+009B in UTF-8. The literal is split because a hex escape takes in
    // every hex digit that follows, and the "2" would become part of it. The name is escaped here
    // since Add does not do it.
    Add(engine::EscapeURL("\xc2\x9b"
                          "2JEve\x7f"),
        9);
    EXPECT_EQ(Taken("2JEve"), false) << "compared with the name as it came";
    ASSERT_EQ(log_.Texts(engine::LogLevel::Debug).size(), 1u);
    // Both halves look alike in the log although the names differ, because the control characters
    // are removed from the logged text only, after which nothing tells them apart.
    EXPECT_EQ(log_.Texts(engine::LogLevel::Debug)[0], "2JEve 2JEve");
    EXPECT_EQ(Taken(std::string("\xc2\x9b"
                                "2JEve\x7f")),
              true);
}

TEST_F(LeaderboardManagerTest, AFailedFetchReportsFailureToEveryOperation) {
    Add("Ann", 9);
    struct Case {
        const char* name;
        const char* fault;
        std::string baseAddress;  // empty: the local server's
    };
    // The first four cases let the local server misbehave. The last two leave it in order and fail
    // through the address: a port on which nothing listens, and no address at all.
    const Case cases[] = {
        {"server error", "error500", ""},
        {"endless redirects", "redirect-loop", ""},
        {"reply too large", "oversized", ""},
        {"reply cut short", "truncated", ""},
        {"nobody listening", "none", "http://127.0.0.1:1/lb/"},
        {"no board configured", "none", "-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Control(std::string("/_control/fault/") + c.fault);
        // An empty entry already stands for the local server, so "-" is used for the case that
        // needs an empty base address.
        Board().baseAddress = c.baseAddress.empty()  ? server_->Address() + "/lb/"
                              : c.baseAddress == "-" ? std::string()
                                                     : c.baseAddress;
        EXPECT_EQ(Connected(), false);
        // A failed fetch still calls back, with the same empty list that an empty board gives, so
        // the rows alone do not tell the two apart.
        EXPECT_EQ(Rows(), std::vector<std::string>{});
        EXPECT_EQ(Taken("Zed"), true) << "a failed fetch counts the name as taken";
        Board().SetPlayerLeaderboardData();  // sent and forgotten
        Control("/_control/fault/none");
    }
    // Ann is on the board, so a debug line here would mean that a failed reply, such as the one
    // cut short, had still been read and compared.
    EXPECT_TRUE(log_.Texts(engine::LogLevel::Debug).empty());
}

TEST_F(LeaderboardManagerTest, AServerSlowerThanTheWaitCountsAsFailed) {
    Control("/_control/fault/slow");
    std::optional<bool> connected;
    std::optional<bool> taken;
    int frames = 0;
    // Both checks start before the same frame, so their waits run side by side and end together
    // instead of adding up.
    Board().CheckConnectedToDreamloServices([&](bool result) { connected = result; });
    Board().CheckUsernameExists("Ann", [&](bool result) { taken = result; });
    RunUntil([&] {
        // Counts the checks made, not the frames stepped. RunUntil checks once before the first
        // frame, so 180 frames give 181.
        ++frames;
        return connected.has_value() && taken.has_value();
    });
    EXPECT_EQ(connected, false);
    EXPECT_EQ(taken, true);
    // Gave up after 3 s of game time: 180 frames of 1/60 s, give or take one.
    EXPECT_NEAR(frames, 181, 2);
}

}  // namespace
}  // namespace Tarnwick
