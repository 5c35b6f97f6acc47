#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace engine {
class Text;
}

namespace Tarnwick {

// A booster gate, pooled by the pool manager and placed on the platforms with the number of
// body segments it adds (drawn by the platform), shown on its label as "+N". The pencil touching
// it (within 1 unit of its origin) gets the segments once and the gate goes back to its pool; so
// does a gate the pencil has left more than 15 units behind, whatever the pencil's state.
class BoosterController : public engine::Component {
public:
    // Set by the template.
    uint32_t playerLayerMask = 0;
    engine::Text* boostAmountText = nullptr;

    int BoostUpAmount() const { return boostUpAmount_; }

    // Called by the platform after placing, turning and activating the gate.
    virtual void OnSetup(int amount);

protected:
    void Update() override;

private:
    int boostUpAmount_ = 0;
};

}  // namespace Tarnwick
