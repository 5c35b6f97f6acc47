#pragma once

#include "engine/core/Component.h"

namespace Tarnwick {

// A booster gate, pooled by the pool manager and placed on the platforms: the number of body
// segments it adds is drawn by the platform and handed over at set-up. The label, the touch
// test and the recycling behind the player build on it.
class BoosterController : public engine::Component {
public:
    int BoostUpAmount() const { return boostUpAmount_; }

    // Called by the platform after placing, turning and activating the gate.
    virtual void OnSetup(int amount);

private:
    int boostUpAmount_ = 0;
};

}  // namespace Tarnwick
