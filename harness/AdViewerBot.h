#pragma once

#include "engine/core/Component.h"

namespace engine {
class AdOverlay;
}

namespace Tarnwick {

class BotFinger;

// The autoplay bot in front of a full-screen ad: it watches a rewarded video to its end, as a
// viewer who wants the reward does, and then presses the close button; an interstitial is
// closed with the close button a moment after it appears.
class AdViewerBot : public engine::Component {
public:
    // Real seconds between the close button appearing and the press.
    static constexpr float kCloseDelay = 0.5f;

    BotFinger* finger = nullptr;

    // The ad overlay of any network that has a full-screen ad up, or nullptr. Cheap while no ad
    // is up: an ad pauses the app, and only then are the persistent objects searched.
    static engine::AdOverlay* PresentingOverlay();

protected:
    void Update() override;

private:
    float closableFor_ = 0.0f;
};

}  // namespace Tarnwick
