#pragma once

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
// did not take (an interstitial came up over the screen) is repeated.
class EndGameBot : public engine::Component {
public:
    // Real seconds from the screen appearing to the claim, from the claim to play, and
    // between repeated presses of play.
    static constexpr float kClaimTime = 1.5f;
    static constexpr float kPlayDelay = 1.0f;
    static constexpr float kRetryTime = 1.5f;
    // Every this many end-game screens the bot goes home instead of playing on.
    static constexpr int kHomeEvery = 3;

    BotFinger* finger = nullptr;
    // Whether the bot goes home every kHomeEvery levels; else it always plays on.
    bool visitsHome = false;

protected:
    void Update() override;

private:
    // The claim button while it can be pressed, else nullptr.
    static engine::RectTransform* ClaimButton(const EndGameViewController& view);
    // The next-level or the replay button, whichever is shown.
    static engine::RectTransform* PlayButton(const EndGameViewController& view);

    // The home button when this screen is one to go home from, else nullptr.
    engine::RectTransform* HomeButton(const EndGameViewController& view) const;

    int endGamesSeen_ = 1;  // counting the one shown
    float shownFor_ = 0.0f;
    float nextPressAt_ = kClaimTime;
};

}  // namespace Tarnwick
