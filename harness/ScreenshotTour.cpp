/*
 * Walks the running game through its screens and saves a PNG of each. Start hands the menus to one
 * long coroutine, CRMenus, which taps, waits and shoots step by step; after pressing play it sets
 * menusDone_, and from then on Update calls LevelScreens to steer the level bots and start shots
 * as their screens come up. Both halves write through CRShoot, which records each finished file in
 * written_. That list decides what is still to shoot, how the bots are aimed and when the engine
 * is asked to quit, with timeLimit as the other way out.
 */
#include "harness/ScreenshotTour.h"

#include <algorithm>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/net/EscapeURL.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/level/IngameManager.h"
#include "game/services/LeaderboardManager.h"
#include "game/services/ServicesManager.h"
#include "game/ui/CharacterViewController.h"
#include "game/ui/DailyRewardViewController.h"
#include "game/ui/EndGameViewController.h"
#include "game/ui/HomeViewController.h"
#include "game/ui/IngameViewController.h"
#include "game/ui/LeaderboardItemController.h"
#include "game/ui/LeaderboardViewController.h"
#include "game/ui/LoadingViewController.h"
#include "game/ui/ViewManager.h"
#include "harness/AdViewerBot.h"
#include "harness/AutoplayBot.h"
#include "harness/BotFinger.h"
#include "harness/EndGameBot.h"
#include "harness/IngameBot.h"
#include "harness/MenuBot.h"
#include "harness/ReviveBot.h"

namespace Tarnwick {

namespace {

// A few players for a fresh board, best first.
constexpr std::pair<const char*, int> kSeedScores[ScreenshotTour::kSeedRows] = {
    {"Graphite Gail", 14}, {"Inky", 11}, {"Doodle Dan", 9}, {"Sketchy Sam", 6}, {"Crayon Cleo", 4},
};
// Finger travel per frame and frames of the flick that brings the next skin to the front.
constexpr float kSwipeStep = 24.0f;
constexpr int kSwipeFrames = 4;
constexpr int kMaxSwipes = 4;
// The loading bar's fill at which the loading screen is shot: half-way, in plain view.
constexpr float kLoadingShotFill = 0.5f;

ViewManager& Views() {
    return *ViewManager::Instance();
}

// The active type alone is not enough: the view's object must also be active in the hierarchy, so
// a view that is chosen but switched off does not count.
bool Showing(ViewType type) {
    const BaseViewController* view = Views().ViewOf(type);
    return Views().ActiveViewType() == type && view != nullptr &&
           view->gameObject().ActiveInHierarchy();
}

bool Shown(const engine::Component* part) {
    return part != nullptr && part->gameObject().ActiveInHierarchy();
}

int ShownRows(const LeaderboardViewController& board) {
    const auto& rows = board.ListLeaderboardItemController();
    return static_cast<int>(std::count_if(rows.begin(), rows.end(), [](const auto* row) {
        return row->gameObject().ActiveInHierarchy();
    }));
}

}  // namespace

std::vector<std::string> ScreenshotTour::Missing() const {
    std::vector<std::string> missing;
    for (const char* shot : kShots) {
        if (!Taken(shot)) {
            missing.emplace_back(shot);
        }
    }
    return missing;
}

bool ScreenshotTour::Taken(const char* shot) const {
    return std::find(written_.begin(), written_.end(), shot) != written_.end();
}

// The tour leads the menus itself; in the levels the bots play on, as the tour aims them.
void ScreenshotTour::Start() {
    bot->Menus().SetEnabled(false);
    // The tour presses play just once, at the end of CRMenus, so the end-game bot must not lead
    // back to the home screen.
    bot->EndGame().visitsHome = false;
    // The first visit of the leaderboard is offline.
    ServicesManager::Instance()->LeaderboardManager()->baseAddress.clear();
    StartTask(CRMenus());
}

void ScreenshotTour::Update() {
    elapsed_ += engine::Time::UnscaledDeltaTime();
    if (elapsed_ > timeLimit) {
        engine::Engine::Get().Quit();
        return;
    }
    if (menusDone_) {
        LevelScreens();
    }
    // The sizes can be compared because no name is written twice: shots that could repeat check
    // Taken first, and the others are reached once.
    if (!shooting_ && written_.size() == kShots.size()) {
        engine::Engine::Get().Quit();
    }
}

engine::FrameTask ScreenshotTour::CRShoot(const char* shot) {
    // Set before the wait for an ad to go, so that ShootOnce, called again on the following
    // frames, does not start a second task for the same shot.
    shooting_ = true;
    while (AdViewerBot::PresentingOverlay() != nullptr) {
        co_await engine::NextFrame();
    }
    co_await engine::WaitEndOfFrame();
    const std::string path = (folder / shot).string();
    engine::Renderer* renderer = engine::Renderer::Current();
    // Without a renderer, or when the write fails, the shot stays out of written_. ShootOnce can
    // then try again on a later frame, while the menu tasks go on to their next step.
    if (renderer != nullptr && renderer->CaptureScreen().WritePng(path)) {
        written_.emplace_back(shot);
        engine::LogInfo("screenshot tour: wrote " + path);
    } else {
        engine::LogError("screenshot tour: cannot write " + path);
    }
    shooting_ = false;
}

void ScreenshotTour::ShootOnce(const char* shot) {
    if (!shooting_ && !Taken(shot)) {
        StartTask(CRShoot(shot));
    }
}

// Ends the same way whether `ready` came true or the limit ran out, so a caller that needs to know
// must test again. A condition that already holds costs no frame. `ready` is taken by value so
// that it lives in the coroutine across the frames it waits.
engine::FrameTask ScreenshotTour::CRWaitFor(std::function<bool()> ready) {
    float waited = 0.0f;
    while (!ready() && waited < kWaitLimit) {
        co_await engine::NextFrame();
        waited += engine::Time::UnscaledDeltaTime();
    }
}

engine::FrameTask ScreenshotTour::CRSettledOn(ViewType type) {
    co_await CRWaitFor([type] { return Showing(type); });
    co_await engine::WaitRealSeconds(kSettleTime);
}

// True means that a tap was sent, not that the game acted on it. A Button component is optional,
// but one that is present must be interactable; the RectTransform is needed to aim the finger.
bool ScreenshotTour::TapButton(const engine::Transform& root, const char* name) {
    engine::Transform* found = root.Find(name);
    if (found == nullptr || !found->gameObject().ActiveInHierarchy()) {
        return false;
    }
    const auto* button = found->gameObject().GetComponent<engine::Button>();
    const auto* rect = found->gameObject().GetComponent<engine::RectTransform>();
    if (rect == nullptr || (button != nullptr && !button->IsInteractable())) {
        return false;
    }
    bot->Finger().Tap(*rect);
    return true;
}

LeaderboardViewController& ScreenshotTour::Board() const {
    return *Views().LeaderboardViewController();
}

// The order matters: the home shot comes before anything is pressed, the settings columns are
// opened to reach the leaderboard button, and play comes last because it leaves the menus.
engine::FrameTask ScreenshotTour::CRMenus() {
    HomeViewController& home = *Views().HomeViewController();
    co_await CRSettledOn(ViewType::HOME_VIEW);
    co_await CRShoot("home.png");

    if (TapButton(home.bottomPanelTrans->transform(), "Reward Button")) {
        co_await CRSettledOn(ViewType::DAILY_REWARD_VIEW);
        co_await CRShoot("daily-reward.png");
        const engine::Transform& reward = Views().DailyRewardViewController()->transform();
        TapButton(reward, "Claim Button");
        // Gives the claim time to play out before the close button is looked up, since TapButton
        // skips a button that is not shown yet.
        co_await engine::WaitRealSeconds(1.0f);
        TapButton(reward, "Close Button");
        co_await CRSettledOn(ViewType::HOME_VIEW);
    }

    co_await CRQuitQuestion();

    // Pressed just when the turn is positive, so that columns already open are left alone; the
    // wait below takes a negative turn as open.
    if (home.SettingButtonTurn() > 0) {
        TapButton(home.bottomPanelTrans->transform(), "Setting Button");
    }
    co_await CRWaitFor([&home] { return home.SettingButtonTurn() < 0; });
    co_await engine::WaitRealSeconds(kSettleTime);
    co_await CRShoot("settings.png");

    co_await CRLeaderboard();
    co_await CRCharacter();

    bot->Finger().Tap(*home.playButtonTrans);
    menusDone_ = true;
}

namespace {

// A press of the back action and its release, both seen by the next frames.
void PressBack() {
    engine::Input::QueueKey(engine::Key::Back, true);
    engine::Input::QueueKey(engine::Key::Back, false);
}

}  // namespace

// Waits for the question to go as well as to come, so that the settings tap that follows in
// CRMenus does not meet it still on the screen.
engine::FrameTask ScreenshotTour::CRQuitQuestion() {
    HomeViewController& home = *Views().HomeViewController();
    PressBack();
    co_await CRWaitFor([&home] { return home.IsQuitQuestionShown(); });
    co_await engine::WaitRealSeconds(kSettleTime);
    co_await CRShoot("quit.png");
    TapButton(home.quitQuestionTrans->transform(), "No Button");
    co_await CRWaitFor([&home] { return !home.IsQuitQuestionShown(); });
}

// The level stands still under the pause, so the shot waits on real time.
engine::FrameTask ScreenshotTour::CRPause() {
    IngameViewController& hud = *Views().IngameViewController();
    PressBack();
    co_await CRWaitFor([&hud] { return hud.IsPaused(); });
    co_await engine::WaitRealSeconds(kSettleTime);
    co_await CRShoot("pause.png");
    TapButton(hud.pausePanelTrans->transform(), "Yes Button");
}

// Up to 30 steps two frames apart, about a second at 60 frames a second. Running out is not
// reported to the caller.
engine::FrameTask ScreenshotTour::CREnterName(const std::string& name) {
    for (int step = 0; step < 30; ++step) {
        if (MenuBot::EnterName(Board(), bot->Finger(), name)) {
            co_return;
        }
        co_await engine::NextFrame();
        co_await engine::NextFrame();
    }
}

// For Inky the request is the private address followed by "/add/Inky/11". The requests go out
// together and are held in seeding_ until all are done or the wait runs out.
engine::FrameTask ScreenshotTour::CRSeedBoard(std::string privateAddress) {
    for (const auto& [name, level] : kSeedScores) {
        seeding_.push_back(engine::HttpGet(privateAddress + "/add/" + engine::EscapeURL(name) +
                                           "/" + std::to_string(level)));
    }
    co_await CRWaitFor([this] {
        return std::all_of(seeding_.begin(), seeding_.end(),
                           [](const auto& request) { return request->IsDone(); });
    });
    seeding_.clear();
}

// Offline first: a name confirmed without a board brings the unavailable panel. Then the board
// comes up: TRY AGAIN shows the name panel afresh, and a free name leads to the board's rows.
engine::FrameTask ScreenshotTour::CRLeaderboard() {
    HomeViewController& home = *Views().HomeViewController();
    TapButton(home.leaderboardButtonTrans->transform(), "Leaderboard Button");
    co_await CRSettledOn(ViewType::LEADERBOARD_VIEW);
    LeaderboardViewController& board = Board();
    if (Shown(board.setUsernamePanelTrans)) {
        co_await CREnterName(MenuBot::LeaderboardName(0));
        TapButton(board.transform(), "Confirm Button");
    }
    co_await CRWaitFor([&board] { return Shown(board.servicesUnavailablePanelTrans); });
    co_await engine::WaitRealSeconds(kPanelTime);
    co_await CRShoot("leaderboard-unavailable.png");

    LeaderboardManager& manager = *ServicesManager::Instance()->LeaderboardManager();
    // Set after the offline shot and before Try Again, so that the retry is the first to use it.
    // Without openBoard the address stays empty and no scores are sent.
    manager.baseAddress = openBoard ? openBoard() : std::string();
    if (!manager.baseAddress.empty() && seedBoard) {
        co_await CRSeedBoard(manager.baseAddress + manager.leaderboardPrivateCode);
    }
    TapButton(board.transform(), "Try Again Button");
    co_await engine::NextFrame();
    co_await engine::WaitRealSeconds(kSettleTime);
    // The panel can be up before its rows are, so the shot waits for five rows on a seeded board
    // and for one otherwise.
    const int wantedRows = seedBoard ? kSeedRows : 1;
    // While the name panel stays up, each pass tries the name of the next attempt number, four at
    // most. A pass ends on any of three answers: the board, a refused name or the unavailable
    // panel.
    for (int attempt = 0; attempt < MenuBot::kNameAttempts && Shown(board.setUsernamePanelTrans);
         ++attempt) {
        co_await CREnterName(MenuBot::LeaderboardName(attempt));
        if (!Taken("leaderboard-name.png")) {
            co_await CRShoot("leaderboard-name.png");
        }
        TapButton(board.transform(), "Confirm Button");
        co_await CRWaitFor([&board] {
            return Shown(board.leaderboardPanelTrans) || Shown(board.usernameErrorText) ||
                   Shown(board.servicesUnavailablePanelTrans);
        });
    }
    if (Shown(board.leaderboardPanelTrans)) {
        co_await CRWaitFor([&board, wantedRows] { return ShownRows(board) >= wantedRows; });
        co_await engine::WaitRealSeconds(kSettleTime);
        co_await CRShoot("leaderboard-board.png");
    }
    TapButton(board.transform(), "Close Button");
    co_await CRSettledOn(ViewType::HOME_VIEW);
}

// On the way there the loading screen; there, the owned skin in front, then a locked one.
engine::FrameTask ScreenshotTour::CRCharacter() {
    HomeViewController& home = *Views().HomeViewController();
    TapButton(home.bottomPanelTrans->transform(), "Character Button");
    co_await CRWaitFor([] {
        const LoadingViewController* loading = Views().LoadingViewController();
        return Showing(ViewType::LOADING_VIEW) &&
               loading->loadingSliderImage->FillAmount() >= kLoadingShotFill;
    });
    co_await CRShoot("loading.png");
    co_await CRSettledOn(ViewType::CHARACTER_VIEW);
    CharacterViewController& character = *Views().CharacterViewController();
    if (Shown(character.selectButton)) {
        co_await CRShoot("character-unlocked.png");
    }
    const engine::Vec2 screen{static_cast<float>(engine::Screen::Width()),
                              static_cast<float>(engine::Screen::Height())};
    for (int swipe = 0; swipe < kMaxSwipes && !Taken("character-locked.png"); ++swipe) {
        // A finger moving left brings the next skin of the roster to the front.
        BotFinger& finger = bot->Finger();
        // On a screen 1080 wide the finger goes from x 540 to 444: four frames of 24 to the left.
        finger.Hold({screen.x * 0.5f, screen.y * 0.75f});
        for (int frame = 0; frame < kSwipeFrames; ++frame) {
            co_await engine::NextFrame();
            finger.MoveTo(finger.Position() + engine::Vec2{-kSwipeStep, 0.0f});
        }
        co_await engine::NextFrame();
        finger.Lift();
        co_await engine::WaitRealSeconds(kSettleTime);
        // The unlock button tells that a locked skin is in front; without it the next swipe goes
        // on along the row.
        if (Shown(character.unlockButton)) {
            co_await CRShoot("character-locked.png");
        }
    }
    TapButton(character.transform(), "Close Button");
    co_await CRSettledOn(ViewType::HOME_VIEW);
}

// The choice is made once per level. When a win gets endgame-completed.png written, crashLevel_
// stays false until another manager appears, and that next level is the first to be lost on
// purpose.
void ScreenshotTour::OnLevelStarted() {
    level_ = IngameManager::Instance();
    crashLevel_ = Taken("endgame-completed.png");
}

// In a level the bot plays for a mode panel until the HUD is shot, then to win, or to crash once
// a completed level is shot; the revive and end-game bots wait for their screen's shot.
void ScreenshotTour::LevelScreens() {
    IngameManager* manager = IngameManager::Instance();
    if (manager != nullptr && manager != level_.Get()) {
        OnLevelStarted();
    }
    const ViewType type = Views().ActiveViewType();
    const bool showing = Showing(type);
    // A change of view, or none showing, restarts the settle clock. The -1 makes the next view
    // count as new even when it has the same type as the last.
    if (static_cast<int>(type) != shownView_ || !showing) {
        shownView_ = showing ? static_cast<int>(type) : -1;
        shownFor_ = 0.0f;
    }
    shownFor_ += engine::Time::UnscaledDeltaTime();

    using Aim = IngameBot::Aim;
    // Until ingame.png is written the power-up aim outranks the other two, even in a level marked
    // to be lost.
    bot->Ingame().aim = !Taken("ingame.png") ? Aim::PowerUps : crashLevel_ ? Aim::Crash : Aim::Win;
    bot->Revive().declines = crashLevel_;
    // Won and lost levels end on the same view type, so the text on show picks the file name.
    const bool completed = Shown(Views().EndGameViewController()->levelCompletedTextTrans);
    const char* endShot = completed ? "endgame-completed.png" : "endgame-failed.png";
    // Each bot is held back just while its own screen is showing and not yet shot; otherwise it
    // could press a button and leave before the picture is taken.
    bot->Revive().SetEnabled(!(showing && type == ViewType::REVIVE_VIEW && !Taken("revive.png")));
    bot->EndGame().SetEnabled(!(showing && type == ViewType::ENDGAME_VIEW && !Taken(endShot)));

    const IngameViewController& hud = *Views().IngameViewController();
    const bool panel = showing && type == ViewType::INGAME_VIEW &&
                       (Shown(hud.magnetModePanelTrans) || Shown(hud.shieldModePanelTrans));
    // Both clocks measure unbroken showing: one frame without the panel sets its clock back to
    // zero. At 60 frames a second, 0.4 s is about 24 frames.
    panelFor_ = panel ? panelFor_ + engine::Time::UnscaledDeltaTime() : 0.0f;
    const bool winner = showing && type == ViewType::INGAME_VIEW && Shown(hud.winnerPanelTrans);
    winnerFor_ = winner ? winnerFor_ + engine::Time::UnscaledDeltaTime() : 0.0f;
    if (!showing || shownFor_ < kSettleTime) {
        return;
    }
    const bool playing =
        manager != nullptr && manager->IngameState() == IngameState::Ingame_Playing;
    // The branches stand in order of priority. The pause is asked for once, during play and with
    // no shot under way, so that its panel does not come up in another picture.
    if (!pauseAsked_ && !shooting_ && Taken("ingame.png") && playing &&
        type == ViewType::INGAME_VIEW) {
        pauseAsked_ = true;
        StartTask(CRPause());
    } else if (winner && winnerFor_ >= kWinnerTime) {
        ShootOnce("finish.png");
    } else if (panel && panelFor_ >= kPanelTime) {
        ShootOnce("ingame.png");
    } else if (type == ViewType::REVIVE_VIEW) {
        ShootOnce("revive.png");
    } else if (type == ViewType::ENDGAME_VIEW) {
        ShootOnce(endShot);
    }
}

}  // namespace Tarnwick
