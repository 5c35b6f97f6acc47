#pragma once

#include <functional>

#include "engine/core/Component.h"

namespace engine {
class RectTransform;
}

namespace Tarnwick {

class BotFinger;
class EndGameViewController;

// The autoplay bot on the end-game screen: once the screen has settled it claims the coins
// of the level (when there are any), then presses play (next level or replay, whichever is
// shown), or home after every few levels so that the menu screens get their visits. A press that
// did not take (an interstitial came up over the screen) is repeated. When it doubles coins, it
// does so on every other completed level with coins (the second, the fourth, ...): it presses
// the double-coin button when shown, lets the video play (AdViewerBot watches it), waits for the
// doubled coins to be counted and then claims.
class EndGameBot : public engine::Component {
public:
    // Real seconds from the screen appearing to the claim, from the claim to play, and
    // between repeated presses of play.
    static constexpr float kClaimTime = 1.5f;
    static constexpr float kPlayDelay = 1.0f;
    static constexpr float kRetryTime = 1.5f;
    // Every this many end-game screens the bot goes home instead of playing on.
    static constexpr int kHomeEvery = 3;
    // Screen seconds (the video's own time not counted) after which a doubling that did not
    // pay out is given up and the coins are claimed as they are.
    static constexpr float kDoubleGiveUpTime = 4.0f;

    BotFinger* finger = nullptr;
    // Whether the bot goes home every kHomeEvery levels; else it always plays on.
    bool visitsHome = false;
    // Whether the bot doubles the coins of every other completed level.
    bool doublesCoins = false;
    // Told the level and the coins it now claims, once a doubling has paid out.
    std::function<void(int level, int coins)> onCoinsDoubled;

protected:
    void Update() override;

private:
    // The claim button while it can be pressed, else nullptr.
    static engine::RectTransform* ClaimButton(const EndGameViewController& view);
    // The next-level or the replay button, whichever is shown.
    static engine::RectTransform* PlayButton(const EndGameViewController& view);

    // The home button when this screen is one to go home from, else nullptr.
    engine::RectTransform* HomeButton(const EndGameViewController& view) const;
    // Presses the double-coin button or waits for its coins while a doubling is due; false
    // once the coins can be claimed.
    bool Doubling(const EndGameViewController& view);
    // Forgets the screen that was shown.
    void Reset();

    int endGamesSeen_ = 1;  // counting the one shown
    float shownFor_ = 0.0f;
    float nextPressAt_ = kClaimTime;
    int completedWithCoins_ = 0;
    bool doubleDecided_ = false;  // whether this screen's doubling was decided
    bool doubleDue_ = false;
    bool doubleAsked_ = false;
    float doubleAskedAt_ = 0.0f;
    int coinsBeforeDouble_ = 0;
};

}  // namespace Tarnwick
