#pragma once

#include "engine/core/Component.h"

namespace engine {
class RectTransform;
}

namespace Tarnwick {

class BotFinger;
class CharacterViewController;
class HomeViewController;
class LevelReporter;

// The autoplay bot on the menu screens. On the home screen it claims the daily reward when one
// is due, visits the character screen when it can afford a locked skin, opens the leaderboard
// every few levels (through the settings columns), and otherwise presses play. On the
// character screen it swipes the row to the first locked skin it can afford, unlocks and
// selects it; on the daily reward screen it claims; the leaderboard it looks at and closes.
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

    BotFinger* finger = nullptr;
    const LevelReporter* reporter = nullptr;

    // The first locked skin in roster order that `coins` pays for, or -1.
    static int AffordableLockedSkin(int coins);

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
    int swipeFramesLeft_ = 0;
    int swipesLeft_ = kMaxSwipes;
    float swipeDirection_ = -1.0f;
};

}  // namespace Tarnwick
