#pragma once

#include <cstddef>
#include <vector>

#include "engine/platform/Haptics.h"

namespace engine {

// One pulse as it was asked for.
struct HapticPulseCall {
    float seconds = 0.0f;
    float strength = 0.0f;
};

// A desktop has no motor to vibrate: these haptics keep the pulses they are asked for (the
// latest kKept of them, and a total count) and log one debug line per pulse,
// "haptics: pulse 0.040 s at 0.50", so a test of the game or of the program can see each one.
class DesktopHaptics : public Haptics {
public:
    static constexpr std::size_t kKept = 256;

    static DesktopHaptics& Instance();

    void Vibrate(float seconds, float strength) override;

    // The latest pulses, oldest first.
    const std::vector<HapticPulseCall>& Pulses() const { return pulses_; }
    // Every pulse since the start or the last Clear.
    std::size_t TotalPulses() const { return total_; }
    void Clear();

private:
    std::vector<HapticPulseCall> pulses_;
    std::size_t total_ = 0;
};

}  // namespace engine
