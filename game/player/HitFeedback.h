#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/FrameTask.h"
#include "engine/core/Math.h"

namespace engine {
class Material;
}

namespace Tarnwick {

// What the pencil shows when something hits it: on an obstacle hit the body flashes red for a
// moment; on a hit the shield takes, the shield bubble pulses bright. Both colour changes are
// left out under the reduced motion setting; the shield's timing still runs, so a hit taken during
// a pulse is one hit for its sound either way.
class HitFeedback : public engine::Component {
public:
    // Set by the template: the body's material (it tints the whole pencil) and the shield's.
    std::shared_ptr<engine::Material> bodyMaterial;
    std::shared_ptr<engine::Material> shieldMaterial;

    static constexpr float kFlashTime = 0.18f;
    static constexpr engine::Vec4 kFlashColor{1.0f, 0.35f, 0.35f, 1.0f};
    // A pulse brightens the bubble at once, then eases back over this time.
    static constexpr float kPulseTime = 0.3f;
    static constexpr engine::Vec4 kPulseColor{0.75f, 0.92f, 1.0f, 0.8f};

    // The body flashes (a flash already running starts again).
    void FlashBody();
    // Starts a shield pulse and returns true, unless one is running: then false (a contact
    // the probe sees over several frames pulses, and sounds, once).
    bool PulseShield();
    bool IsFlashing() const { return flashing_; }
    bool IsPulsing() const { return pulsing_; }

protected:
    void OnDisable() override;

private:
    engine::FrameTask CRFlash(int flash);
    engine::FrameTask CRPulse();
    void EndFlash();
    void EndPulse();

    bool flashing_ = false;
    bool pulsing_ = false;
    engine::Vec4 bodyColor_{1, 1, 1, 1};
    engine::Vec4 shieldColor_{1, 1, 1, 1};
    int flashCount_ = 0;  // a flash task started before the latest one stops
};

}  // namespace Tarnwick
