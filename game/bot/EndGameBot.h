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
// shown). A press that did not take (an interstitial came up over the screen) is repeated.
class EndGameBot : public engine::Component {
public:
    // Real seconds from the screen appearing to the claim, from the claim to play, and
    // between repeated presses of play.
    static constexpr float kClaimTime = 1.5f;
    static constexpr float kPlayDelay = 1.0f;
    static constexpr float kRetryTime = 1.5f;

    BotFinger* finger = nullptr;

protected:
    void Update() override;

private:
    // The claim button while it can be pressed, else nullptr.
    static engine::RectTransform* ClaimButton(const EndGameViewController& view);
    // The next-level or the replay button, whichever is shown.
    static engine::RectTransform* PlayButton(const EndGameViewController& view);

    float shownFor_ = 0.0f;
    float nextPressAt_ = kClaimTime;
};

}  // namespace Tarnwick
