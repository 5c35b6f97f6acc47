// The leaderboard screen of the running game against the local leaderboard server on
// 127.0.0.1: the name check and registration, the board's fill with the own rank and the
// colours of the best ranks, and the services-unavailable panel when the board is out of reach.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/net/EscapeURL.h"
#include "engine/net/HttpClient.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "game/scenes/ServicesSettings.h"
#include "game/services/LeaderboardManager.h"
#include "game/services/PlayerPrefsKeys.h"
#include "game/services/ServicesManager.h"
#include "game/ui/LeaderboardItemController.h"
#include "game/ui/LeaderboardViewController.h"
#include "tests/game/services/LeaderboardServer.h"
#include "tests/game/services/ServicesFixture.h"
#include "tests/game/ui/ContrastRatio.h"
#include "tests/game/ui/ScreensFixture.h"

namespace Tarnwick {
namespace {

// The settings the game loads from content/.
const ServicesSettings& Settings() {
    // Loaded on the first call and kept for the rest of the run, so the returned reference stays
    // valid.
    static const ServicesSettings settings = ServicesSettings::Load();
    return settings;
}

TEST(LeaderboardUsernameTest, TheNameCheckTakesALetterAndAtLeastOneMoreCharacter) {
    struct Case {
        const char* text;
        bool valid;
    };
    // The six ASCII characters between Z and a (brackets, backslash, caret, underscore, backtick)
    // pass as letters do, so "[]" is a valid name without a letter in it. A space, tab, dot, bar
    // or line end may follow the first character, while a digit there is refused. Bytes above
    // ASCII fail at the start of a name as well as later in it.
    const Case cases[] = {
        {"", false},       {"A", false},          {"Ab", true},
        {"Ann Lee", true}, {"Ab ", true},         {" Ab", false},
        {"1Ab", false},    {"A1", false},         {"A_b", true},
        {"A|b", true},     {"A.b.", true},        {"A\tb", true},
        {"[]", true},      {"a`^\\", true},       {"A-b", false},
        {"A+b", false},    {"Zo\xC3\xAB", false}, {"\xC3\x89mile", false},
        {"Ann\n", true},   {"A@b", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LeaderboardViewController::IsValidUsername(c.text), c.valid)
            << "\"" << c.text << "\"";
    }
}

class LeaderboardViewTest : public ScreensFixture {
protected:
    // One server serves the whole suite, so its rows and fault setting outlast a single test;
    // SetUp resets both.
    static void SetUpTestSuite() { server_ = std::make_unique<LeaderboardServer>(); }
    static void TearDownTestSuite() { server_.reset(); }

    // The test's own client has to be a system of the engine, as its requests move on with the
    // engine's frames in RunUntil.
    LeaderboardViewTest() { harness_.GetEngine().AddSystem(http_); }
    ~LeaderboardViewTest() override {
        // The scenes go first, while the systems are still in place. http_ is destroyed right
        // after this body, before the harness in the base class, so the engine must let go of it
        // here or be left with a dangling system.
        harness_.GetEngine().Scenes().UnloadAll();
        harness_.GetEngine().RemoveSystem(http_);
    }

    void SetUp() override {
        // A failed assert in SetUp keeps the test body from running, so no test waits on a server
        // that is not there.
        ASSERT_TRUE(server_->Running()) << "the local server did not start";
        Start("Home");
        // Comes after Start, since the leaderboard manager is reached through the running game's
        // services.
        UseBoard(server_->Address() + "/lb/");
        Control("/_control/fault/none");
        Control("/lb/" + Settings().leaderboardPrivateCode + "/clear");
    }

    LeaderboardViewController& View() { return *Views().LeaderboardViewController(); }
    LeaderboardManager& Board() { return *ServicesManager::Instance()->LeaderboardManager(); }
    void UseBoard(const std::string& baseAddress) { Board().baseAddress = baseAddress; }

    // Frames of 1/60 s, each after a few milliseconds of real time, until `done`.
    template <class Done>
    bool RunUntil(Done done, int maxFrames = 600) {
        // Game time is simulated but the server answers in real time, so the sleep gives the
        // sockets a chance between frames. 600 frames are 10 s of game time and at least 1.8 s of
        // real time. The condition is tested before the first frame, so one that already holds
        // costs no frame, and again at the end, so a success in the last frame counts.
        for (int frame = 0; frame < maxFrames && !done(); ++frame) {
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
            harness_.Step();
        }
        return done();
    }

    // Waiting steps the whole engine, so the game and a shown view move on too while a control
    // request is under way.
    std::string Control(const std::string& path) {
        auto request = http_.Get(server_->Address() + path);
        EXPECT_TRUE(RunUntil([&] { return request->IsDone(); }));
        return request->Text();
    }
    // The name goes into the path as it is: a caller with bytes that a URL cannot carry escapes
    // them first.
    void Add(const std::string& name, int level) {
        Control("/lb/" + Settings().leaderboardPrivateCode + "/add/" + name + "/" +
                std::to_string(level));
    }

    void ShowView() {
        Views().OnShowView(ViewType::LEADERBOARD_VIEW);
        harness_.Step();
    }

    static bool Shown(const engine::RectTransform* rect) { return rect->gameObject().ActiveSelf(); }
    // The panels shown, as letters: N(ame), B(oard), U(navailable).
    std::string Panels() {
        // An empty string means that no panel is up, and two letters would mean two panels at
        // once, so comparing with one letter also checks that the others are hidden.
        std::string panels;
        panels += Shown(View().setUsernamePanelTrans) ? "N" : "";
        panels += Shown(View().leaderboardPanelTrans) ? "B" : "";
        panels += Shown(View().servicesUnavailablePanelTrans) ? "U" : "";
        return panels;
    }
    // The name panel counts as settled too; a test waiting for an answer to a confirmed name has
    // to rule out "N" itself.
    bool Settled() { return !Panels().empty() && !Shown(View().connectingTrans); }

    std::vector<LeaderboardItemController*> ActiveRows() {
        std::vector<LeaderboardItemController*> rows;
        for (LeaderboardItemController* row : View().ListLeaderboardItemController()) {
            // Asks for the hierarchy and not for the row's own flag, so the rows of a closed view
            // do not count, though the view keeps them for its next showing.
            if (row->gameObject().ActiveInHierarchy()) {
                rows.push_back(row);
            }
        }
        return rows;
    }
    // A hidden error reads as empty, whatever text it still holds.
    std::string ErrorShown() {
        const engine::Text& error = *View().usernameErrorText;
        return error.gameObject().ActiveSelf() ? error.GetText() : "";
    }
    std::string OwnLine() { return View().localUsernameText->GetText(); }

    void Confirm(const std::string& typed) {
        View().usernameInputField->SetText(typed);
        View().OnClickConfirmButton();
    }

    static inline std::unique_ptr<LeaderboardServer> server_;
    engine::HttpClient http_;
};

TEST_F(LeaderboardViewTest, TheBoardFillsTwentyRowsASecondWithTheOwnRankAndTheBestColours) {
    for (int i = 1; i <= 30; ++i) {
        // Levels fall from 99 to 70 as i grows, so the board's order is the order of adding: "Me"
        // has level 93 and rank 7.
        Add(i == 7 ? "Me" : "Player" + std::to_string(i), 100 - i);
    }
    store_.SetString(PlayerPrefsKeys::PPK_SAVED_USER_NAME, "Me");
    ShowView();
    EXPECT_EQ(Panels(), "") << "no panel before the service answers";
    EXPECT_TRUE(Shown(View().connectingTrans));
    // The rank is left blank after the "#" until the own row is filled.
    EXPECT_EQ(OwnLine(), "#. Me");

    ASSERT_TRUE(RunUntil([&] { return !ActiveRows().empty(); }));
    EXPECT_EQ(Panels(), "B");
    EXPECT_FALSE(Shown(View().connectingTrans));
    // From the first row on, one row every 0.05 s: frames of 0.01 s see it arrive in steps.
    std::vector<float> arrivals{engine::Time::TimeSinceStart()};
    while (ActiveRows().size() < 30 && arrivals.size() < 40) {
        const std::size_t before = ActiveRows().size();
        harness_.Step(1, 0.01);
        // The count is taken before and after one short frame. At 0.01 s a frame is shorter than
        // the 0.05 s between rows, so two rows in one frame would be a fault in the pacing.
        if (ActiveRows().size() > before) {
            EXPECT_EQ(ActiveRows().size(), before + 1) << "one row at a time";
            arrivals.push_back(engine::Time::TimeSinceStart());
        }
        if (ActiveRows().size() < 7) {
            EXPECT_EQ(OwnLine(), "#. Me") << "before row 7 is filled";
        }
    }
    ASSERT_EQ(ActiveRows().size(), 30u);
    // Thirty rows have 29 gaps between them: 1.45 s from the first to the last, give or take three
    // frames. The first entry is the time at which the first row was seen.
    EXPECT_NEAR(arrivals.back() - arrivals.front(), 29 * 0.05, 0.03);
    EXPECT_EQ(OwnLine(), "#7. Me");

    const std::vector<LeaderboardItemController*> rows = ActiveRows();
    EXPECT_EQ(rows[0]->usernameText->GetText(), "#1. Player1");
    EXPECT_EQ(rows[0]->levelText->GetText(), "Level: 99");
    EXPECT_EQ(rows[6]->usernameText->GetText(), "#7. Me");
    const engine::Vec4 colours[] = {
        {1, 0, 0, 1}, {1, 0.92156863f, 0.015686275f, 1}, {0, 0, 1, 1}, {0, 1, 0, 1}, {1, 0, 1, 1}};
    for (int rank = 1; rank <= 5; ++rank) {
        EXPECT_EQ(rows[rank - 1]->usernameText->Color(), colours[rank - 1]) << "rank " << rank;
        EXPECT_EQ(rows[rank - 1]->levelText->Color(), colours[rank - 1]) << "rank " << rank;
    }
    // Rank 6 is the first without a colour of its own and serves as the pattern for the rest. The
    // player's row at rank 7 is compared as well: its background differs, its text colour does
    // not.
    const engine::Vec4 plain = rows[5]->usernameText->Color();
    for (std::size_t rank = 7; rank <= 30; ++rank) {
        EXPECT_EQ(rows[rank - 1]->usernameText->Color(), plain) << "rank " << rank;
    }
    // Without this the comparison above would also pass if the rows after the fifth simply went on
    // with one of the best colours.
    for (int rank = 1; rank <= 5; ++rank) {
        EXPECT_NE(plain, colours[rank - 1]);
    }
    // Yellow and green are too light for the white row: a firm dark rim carries them.
    for (const int rank : {2, 4}) {
        const engine::Text& text = *rows[rank - 1]->usernameText;
        ASSERT_EQ(text.GetEffect(), engine::Text::Effect::Outline);
        // The ratio below is worked out from red, green and blue alone, so it describes the rim on
        // screen only if the rim is opaque.
        EXPECT_EQ(text.EffectColor().w, 1.0f);
        EXPECT_GE(ContrastRatio(engine::Vec3(text.Color()), engine::Vec3(text.EffectColor())), 4.5f)
            << "rank " << rank;
    }
    // The player's own row stands out; the others are plain, and its text reads on it.
    for (std::size_t rank = 1; rank <= 30; ++rank) {
        EXPECT_EQ(rows[rank - 1]->IsHighlighted(), rank == 7) << "rank " << rank;
        EXPECT_EQ(rows[rank - 1]->rowImage->Color(), rank == 7
                                                         ? LeaderboardItemController::kOwnRowColor
                                                         : LeaderboardItemController::kRowColor);
    }
    // Row 7 has the plain text colour on the own-row background, so this pair is what the player
    // reads.
    EXPECT_GE(
        ContrastRatio(engine::Vec3(plain), engine::Vec3(LeaderboardItemController::kOwnRowColor)),
        4.5f);

    // Showing the screen again re-fills the same rows from the first one on.
    Views().OnShowView(ViewType::HOME_VIEW);
    // The rows leave with the view, so the wait below cannot be met by those of the first showing.
    EXPECT_TRUE(ActiveRows().empty());
    ShowView();
    ASSERT_TRUE(RunUntil([&] { return ActiveRows().size() == 30; }));
    EXPECT_EQ(View().ListLeaderboardItemController().size(), 30u) << "rows are reused";
    EXPECT_EQ(View().ListLeaderboardItemController()[0]->usernameText->GetText(), "#1. Player1");

    // The own row moves with the name: a board without it marks no row.
    store_.SetString(PlayerPrefsKeys::PPK_SAVED_USER_NAME, "Player3");
    // Writing the name to the store does not touch the rows on screen; the board is shown again to
    // be filled with the new name. Player3 has level 97 and so rank 3.
    Views().OnShowView(ViewType::HOME_VIEW);
    ShowView();
    ASSERT_TRUE(RunUntil([&] { return ActiveRows().size() == 30; }));
    for (std::size_t rank = 1; rank <= 30; ++rank) {
        EXPECT_EQ(ActiveRows()[rank - 1]->IsHighlighted(), rank == 3) << "rank " << rank;
    }
}

// Names from the server: cut to the name field's 20 characters with "…", without control
// characters, and every row's name drawn at one size inside its row.
TEST_F(LeaderboardViewTest, LongAndHostileNamesKeepTheirRowsAndOneTextSize) {
    // The levels 30, 20, 10 and 5 fix the order of the rows, so rows[0] to rows[3] below are the
    // names in the order added.
    Add(std::string(10000, 'L'), 30);
    Add(std::string(20, 'W'), 20);
    // The first two bytes are U+009B in UTF-8, a control character, and the last is DEL. The
    // literal is split because a hex escape takes in the digits after it: joined, "\x9b31" would
    // be a single escape. Escaping for the URL lets the bytes reach the server whole, and "31mEve"
    // is what remains on the board.
    Add(engine::EscapeURL("\xc2\x9b"
                          "31mEve\x7f"),
        10);
    Add("Me", 5);
    store_.SetString(PlayerPrefsKeys::PPK_SAVED_USER_NAME, "Me");
    ShowView();
    ASSERT_TRUE(RunUntil([&] { return ActiveRows().size() == 4; }));
    // Lays out every text as a drawn frame does.
    engine::UiSystem ui;
    // The system is a local of this test, so it is in the engine just for the layout and is taken
    // out before it goes out of scope.
    harness_.GetEngine().AddSystem(ui);
    engine::DrawList2D drawn;
    ui.BuildOverlay(drawn);
    harness_.GetEngine().RemoveSystem(ui);
    const std::vector<LeaderboardItemController*> rows = ActiveRows();
    EXPECT_EQ(rows[0]->usernameText->GetText(), "#1. " + std::string(20, 'L') + "\u2026");
    EXPECT_EQ(rows[1]->usernameText->GetText(), "#2. " + std::string(20, 'W'));
    EXPECT_EQ(rows[2]->usernameText->GetText(), "#3. 31mEve");
    EXPECT_EQ(rows[3]->usernameText->GetText(), "#4. Me");
    for (LeaderboardItemController* row : rows) {
        const engine::Text& name = *row->usernameText;
        SCOPED_TRACE(name.GetText());
        EXPECT_EQ(name.LaidOutFontSize(), rows[3]->usernameText->LaidOutFontSize());
        // The laid-out size equals the set one, so a long name is cut and not shrunk to fit.
        EXPECT_EQ(name.LaidOutFontSize(), name.FontSize());
    }
    const std::string& wide = rows[1]->usernameText->LaidOutText();
    // The ellipsis is three bytes long in UTF-8. Twenty letters are within the name limit, so
    // GetText above has no ellipsis; this one comes from the layout, which cuts by width.
    EXPECT_EQ(wide.substr(wide.size() - 3), "\u2026") << "twenty wide letters are cut to fit";
    EXPECT_EQ(rows[3]->usernameText->LaidOutText(), "#4. Me");
}

TEST_F(LeaderboardViewTest, ANewNameIsCheckedTrimmedStoredAndPosted) {
    Add("Ann", 9);
    store_.SetInt(PlayerPrefsKeys::PPK_SAVED_LEVEL, 4);
    ShowView();
    EXPECT_EQ(Panels(), "N");
    EXPECT_EQ(ErrorShown(), "");
    EXPECT_EQ(OwnLine(), "");

    struct Refused {
        const char* typed;
        const char* error;
    };
    // The first three fail the name check itself. "Ann " passes it, as a trailing space is
    // allowed, and is refused because the trimmed name is already on the board.
    const Refused refused[] = {
        {"A", LeaderboardViewController::kInvalidUsernameMessage},
        {"9lives", LeaderboardViewController::kInvalidUsernameMessage},
        {" Bo", LeaderboardViewController::kInvalidUsernameMessage},
        {"Ann", LeaderboardViewController::kUsernameExistsMessage},
        {"Ann ", LeaderboardViewController::kUsernameExistsMessage},
    };
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.typed);
        Confirm(r.typed);
        // The result is left unused: if the wait runs out, the comparison with the expected error
        // fails and names the case.
        RunUntil([&] { return !ErrorShown().empty() && !Shown(View().connectingTrans); });
        EXPECT_EQ(ErrorShown(), r.error);
        EXPECT_EQ(Panels(), "N");
        EXPECT_FALSE(store_.HasKey(PlayerPrefsKeys::PPK_SAVED_USER_NAME));
    }

    Confirm("Bo ");
    ASSERT_TRUE(RunUntil([&] { return Panels() == "B"; }));
    EXPECT_EQ(ErrorShown(), "");
    EXPECT_EQ(store_.GetString(PlayerPrefsKeys::PPK_SAVED_USER_NAME), "Bo");
    EXPECT_EQ(View().usernameInputField->GetText(), "Bo");
    EXPECT_EQ(OwnLine(), "N/A. Bo") << "until a row with the name is filled";

    // The post went out with the saved level: a later showing finds the name on the board.
    bool found = false;
    // The post runs beside the board's own request, so an early showing may still list Ann alone.
    // Up to ten showings of 120 frames, 2 s of game time apiece, give it time to arrive. Level 4
    // is below Ann's 9, hence rank 2.
    for (int attempt = 0; attempt < 10 && !found; ++attempt) {
        ShowView();
        found = RunUntil([&] { return OwnLine() == "#2. Bo"; }, 120);
    }
    ASSERT_TRUE(found);
    EXPECT_EQ(ActiveRows()[1]->levelText->GetText(), "Level: 4");
}

TEST_F(LeaderboardViewTest, TheFirstNameOnAnEmptyBoardIsAccepted) {
    ShowView();
    // SetUp has cleared the board, so the lookup of the name gets an answer without rows, which
    // must count as a free name and not as a failed service.
    Confirm("Ab");
    ASSERT_TRUE(RunUntil([&] { return Panels() == "B"; }));
    EXPECT_EQ(store_.GetString(PlayerPrefsKeys::PPK_SAVED_USER_NAME), "Ab");
}

TEST_F(LeaderboardViewTest, AnUnreachableBoardShowsTheServicesUnavailablePanel) {
    struct Case {
        const char* name;
        std::string baseAddress;
        bool named;
    };
    // Both ways of being out of reach are tried at both points where the board is asked: when it
    // is loaded for a stored name and when a typed name is checked.
    const Case cases[] = {
        {"no board configured, with a name", "", true},
        {"nobody listening, with a name", "http://127.0.0.1:1/lb/", true},
        {"no board configured, confirming a name", "", false},
        {"nobody listening, confirming a name", "http://127.0.0.1:1/lb/", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseBoard(c.baseAddress);
        // The cases share one running game, so the name stored by an earlier case has to go first.
        store_.DeleteKey(PlayerPrefsKeys::PPK_SAVED_USER_NAME);
        if (c.named) {
            store_.SetString(PlayerPrefsKeys::PPK_SAVED_USER_NAME, "Ann");
        }
        ShowView();
        if (!c.named) {
            Confirm("Ann");
        }
        // Without a stored name the "N" panel may still be up before the check has failed, and
        // Settled would take it for the end; the second condition waits past it.
        ASSERT_TRUE(RunUntil([&] { return Settled() && Panels() != "N"; }));
        EXPECT_EQ(Panels(), "U");
        EXPECT_EQ(ErrorShown(), "");
        EXPECT_TRUE(ActiveRows().empty());
        // A name that could not be checked is not stored; the missing key reads as an empty
        // string.
        EXPECT_EQ(store_.GetString(PlayerPrefsKeys::PPK_SAVED_USER_NAME), c.named ? "Ann" : "");
    }

    // Once the board is back, trying again shows it.
    UseBoard(server_->Address() + "/lb/");
    store_.SetString(PlayerPrefsKeys::PPK_SAVED_USER_NAME, "Ann");
    // Works from the unavailable panel, without leaving the screen. The name has just been stored,
    // so the retry goes to the board and not to the name panel.
    View().OnClickTryAgainButton();
    ASSERT_TRUE(RunUntil([&] { return Settled(); }));
    EXPECT_EQ(Panels(), "B");
}

TEST_F(LeaderboardViewTest, AnAnswerForAnEarlierShowingIsDropped) {
    for (int i = 1; i <= 4; ++i) {
        Add("Player" + std::to_string(i), i);
    }
    store_.SetString(PlayerPrefsKeys::PPK_SAVED_USER_NAME, "Player2");
    // The first showing's request is still open when the view is left, so two answers come in for
    // the second showing.
    ShowView();
    Views().OnShowView(ViewType::HOME_VIEW);
    ShowView();
    // Waits for at least four rows, so that a double fill ends the wait too and is then caught by
    // the exact count. The 2 s after it would be enough for 40 more rows at 0.05 s a row. Player2
    // has level 2, below Player4 and Player3, hence rank 3.
    ASSERT_TRUE(RunUntil([&] { return ActiveRows().size() >= 4; }));
    harness_.StepSeconds(2.0);
    EXPECT_EQ(ActiveRows().size(), 4u) << "the board is filled once";
    EXPECT_EQ(Panels(), "B");
    EXPECT_EQ(OwnLine(), "#3. Player2");
}

TEST_F(LeaderboardViewTest, AnEmptyListSaysSo) {
    store_.SetString(PlayerPrefsKeys::PPK_SAVED_USER_NAME, "Ann");
    ShowView();
    ASSERT_TRUE(RunUntil([&] { return Settled(); }));
    EXPECT_EQ(Panels(), "B");
    // Waited for apart from the panel, as the notice may come some frames after it. With no row to
    // match, the own line keeps its blank rank.
    ASSERT_TRUE(RunUntil([&] { return Shown(View().emptyListTrans); }));
    EXPECT_TRUE(ActiveRows().empty());
    EXPECT_EQ(OwnLine(), "#. Ann");
}

}  // namespace
}  // namespace Tarnwick
