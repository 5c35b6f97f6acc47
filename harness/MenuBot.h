#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {
class RectTransform;
}

namespace Tarnwick {

class BotFinger;
class CharacterViewController;
class HomeViewController;
class LeaderboardViewController;
class LevelReporter;

// The autoplay bot on the menu screens. On the home screen it claims the daily reward when one
// is due, visits the character screen when it can afford a locked skin, opens the leaderboard
// every few levels (through the settings columns), and otherwise presses play. On the
// character screen it swipes the row to the first locked skin it can afford, unlocks and
// selects it; on the daily reward screen it claims; on the leaderboard it enters a name when
// asked for one (another when the name is taken, up to kNameAttempts), looks at the board and
// closes it.
class MenuBot : public engine::Component {
public:
    // Real seconds a screen is left to settle before the first press, and between presses.
    static constexpr float kSettleTime = 1.5f;
    static constexpr float kPressInterval = 1.0f;
    // The leaderboard is opened at the first home visit and then after every this many levels.
    static constexpr int kLeaderboardEvery = 5;
    // Finger travel per frame and frames per swipe on the character row: a short flick that
    // moves the row most of one skin, so that it snaps to the neighbour.
    static constexpr float kSwipeStep = 24.0f;
    static constexpr int kSwipeFrames = 4;
    // Swipes tried on one visit of the character screen before it is closed.
    static constexpr int kMaxSwipes = 8;
    // Names tried on one visit of the leaderboard, and presses waited for the board's answer.
    static constexpr int kNameAttempts = 4;
    static constexpr int kAnswerWait = 5;

    BotFinger* finger = nullptr;
    const LevelReporter* reporter = nullptr;

    // The first locked skin in roster order that `coins` pays for, or -1.
    static int AffordableLockedSkin(int coins);
    // The leaderboard name of attempt `attempt`: "Bot" and three letters, which passes the
    // screen's name check; the letters start from the wall clock, so that runs against one
    // board rarely try the same names.
    static std::string LeaderboardName(int attempt);
    // One step of putting `name` into the leaderboard's name field: empty it and tap it, then
    // (once focused) type the name. True once the field holds `name`; call it again a frame
    // or more later until then.
    static bool EnterName(LeaderboardViewController& view, BotFinger& finger,
                          const std::string& name);

protected:
    void Update() override;

private:
    void OnHome(HomeViewController& view);
    void OnCharacter(CharacterViewController& view);
    void OnDailyReward();
    void OnLeaderboard();
    void Tap(const engine::RectTransform& rect);
    // Continues a swipe in progress; true while it lasts.
    bool Swiping();

    int shownView_ = -1;
    float shownFor_ = 0.0f;
    float nextPressAt_ = kSettleTime;
    int leaderboardAtLevel_ = -1;
    int characterAtLevel_ = -1;
    int dailyRewardAtLevel_ = -1;
    int nameAttempt_ = 0;
    int answerWait_ = 0;  // presses left to wait for the answer to a confirmed name
    int swipeFramesLeft_ = 0;
    int swipesLeft_ = kMaxSwipes;
    float swipeDirection_ = -1.0f;
};

}  // namespace Tarnwick
