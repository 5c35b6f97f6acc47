#pragma once

#include "engine/core/Component.h"

namespace Tarnwick {

class BotFinger;

// The autoplay bot on the revive screen: it takes the second chance, pressing the revive
// button (which asks for a rewarded video) once the screen has faded in, and again if no
// video came up; or, when it declines, it presses the close button and the level is lost.
class ReviveBot : public engine::Component {
public:
    // Real seconds from the screen appearing to the press, and between presses.
    static constexpr float kReactionTime = 0.8f;
    static constexpr float kRetryTime = 1.5f;

    BotFinger* finger = nullptr;
    bool declines = false;

protected:
    void Update() override;

private:
    float shownFor_ = 0.0f;
    float nextPressAt_ = kReactionTime;
};

}  // namespace Tarnwick
