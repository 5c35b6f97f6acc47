#pragma once

#include "engine/core/Component.h"
#include "game/services/HapticPulse.h"

namespace Tarnwick {

// The player's comfort switches, kept in the store: reduced motion ("TARNWICK_REDUCED_MOTION",
// off unless 1) and vibration ("TARNWICK_VIBRATION", on unless 0).
//
// The rest of the game asks through the two static calls, which work in any scene:
//
//     if (!ComfortManager::ReducedMotion()) { ShakeTheCamera(); }
//     ComfortManager::PulseHaptics(HapticPulse::Hit);
class ComfortManager : public engine::Component {
public:
    // How a pulse feels: a hit is a tap, a death a long firm buzz, a finish a clear knock
    // between the two.
    struct PulseShape {
        float seconds;
        float strength;
    };
    static PulseShape ShapeOf(HapticPulse pulse);

    // With reduced motion the screens' slides, scales and fades take this share of their time.
    static constexpr float kReducedAnimationShare = 0.3f;

    // The stored switches, read from the store on every call.
    bool IsReducedMotionOn() const;
    bool IsVibrationOn() const;
    void ToggleReducedMotion();
    void ToggleVibration();

    // One pulse of the device's haptics for `pulse`; nothing while vibration is off.
    void Vibrate(HapticPulse pulse);

    // Whether the live services say reduced motion; false when the scene has no services (a
    // scene built for a test may have none).
    static bool ReducedMotion();
    // Vibrate(pulse) on the live services; nothing when the scene has none.
    static void PulseHaptics(HapticPulse pulse);
};

}  // namespace Tarnwick
