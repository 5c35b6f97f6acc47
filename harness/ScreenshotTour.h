#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FrameTask.h"
#include "engine/core/Object.h"
#include "game/ui/ViewType.h"

namespace engine {
class HttpRequest;
class Transform;
}  // namespace engine

namespace Tarnwick {

class AutoplayBot;
class IngameManager;
class LeaderboardViewController;

// A tour of every screen by the autoplay bot, writing one PNG of each once it has come to rest
// (its entrance animation over, no ad over it), named as in kShots. It leads the menus itself:
// home, the daily reward (shot, then claimed), the quit question (asked with the back action,
// answered NO), the settings columns, the leaderboard three
// times (first offline: a name confirmed without a board shows the unavailable panel; then,
// with the board up, TRY AGAIN brings the name panel, and a free name the board with its rows),
// the character screen on the way through the loading screen (the owned skin in front, then a
// locked one swiped to the front), and play. In the levels the bot's screen bots play, steered:
// for a magnet or shield until the HUD shot is taken, then paused once with the back action
// for the pause shot and resumed, then to win while no completed end-game (the finish race shot
// once its winner shows)
// screen is shot, then into the obstacles, with the revive screen shot and the revive
// declined so that the level is lost. When every shot is written the engine is asked to quit;
// Missing() then is empty.
//
// The leaderboard is kept offline (no base address) until its first shot; then `openBoard`
// is asked for the base address of a board, which, when `seedBoard`, gets a few players'
// scores first, so that the board shows other players' rows around the bot's.
//
//     auto& tour = bot.gameObject().AddComponent<ScreenshotTour>();
//     tour.folder = "shots";
//     tour.openBoard = [&] { return server->BaseAddress(); };
class ScreenshotTour : public engine::Component {
public:
    static constexpr std::array<const char*, 16> kShots = {
        "home.png",
        "quit.png",
        "settings.png",
        "loading.png",
        "ingame.png",
        "pause.png",
        "finish.png",
        "revive.png",
        "endgame-completed.png",
        "endgame-failed.png",
        "daily-reward.png",
        "character-locked.png",
        "character-unlocked.png",
        "leaderboard-name.png",
        "leaderboard-board.png",
        "leaderboard-unavailable.png",
    };
    // Real seconds a screen is given to come to rest: longer than any entrance animation
    // (the longest, the home title's, takes one second).
    static constexpr float kSettleTime = 1.3f;
    // Real seconds a HUD mode panel shows before the in-game shot.
    static constexpr float kPanelTime = 0.4f;
    // Real seconds the finish race's winner shows before the finish shot (its pop is over).
    static constexpr float kWinnerTime = 0.4f;
    // Real seconds to wait for a screen, or an answer of the board, before going on without.
    static constexpr float kWaitLimit = 15.0f;
    // The scores the board is seeded with.
    static constexpr int kSeedRows = 5;

    std::filesystem::path folder;
    // The leaderboard base address to use after the offline shot; empty: none.
    std::function<std::string()> openBoard;
    bool seedBoard = false;
    AutoplayBot* bot = nullptr;
    // Real seconds the tour may take; then the engine is asked to quit with shots missing.
    float timeLimit = 300.0f;

    // The shots not written yet, in kShots order.
    std::vector<std::string> Missing() const;

protected:
    void Start() override;
    void Update() override;

private:
    bool Taken(const char* shot) const;
    // Writes `shot` from the frame being drawn (at its end); the tour's own tasks wait for it.
    engine::FrameTask CRShoot(const char* shot);
    // Starts CRShoot unless the shot is taken or one is being written.
    void ShootOnce(const char* shot);

    engine::FrameTask CRMenus();
    engine::FrameTask CRLeaderboard();
    engine::FrameTask CRCharacter();
    engine::FrameTask CRQuitQuestion();
    engine::FrameTask CRPause();
    // Waits until `type` is the shown view and has come to rest (or kWaitLimit passed).
    engine::FrameTask CRSettledOn(ViewType type);
    // Waits until `ready` holds or kWaitLimit passed.
    engine::FrameTask CRWaitFor(std::function<bool()> ready);
    // Puts `name` into the name field.
    engine::FrameTask CREnterName(const std::string& name);
    // Sends the seed scores and waits for their answers.
    engine::FrameTask CRSeedBoard(std::string privateAddress);

    // Taps the button called `name` under `root` when it is shown; false when it is not.
    bool TapButton(const engine::Transform& root, const char* name);
    LeaderboardViewController& Board() const;

    // The level screens, every frame: aims the bots and takes the level shots.
    void LevelScreens();
    void OnLevelStarted();

    std::vector<std::string> written_;
    float elapsed_ = 0.0f;
    bool shooting_ = false;
    bool menusDone_ = false;
    engine::Ref<IngameManager> level_;
    bool crashLevel_ = false;  // this level is lost on purpose
    bool pauseAsked_ = false;
    int shownView_ = -1;      // the view shown, for the settle times of the level screens
    float shownFor_ = 0.0f;   // real seconds it has been shown
    float panelFor_ = 0.0f;   // real seconds a HUD mode panel has been showing
    float winnerFor_ = 0.0f;  // real seconds the finish race's winner has been showing
    std::vector<std::shared_ptr<engine::HttpRequest>> seeding_;
};

}  // namespace Tarnwick
