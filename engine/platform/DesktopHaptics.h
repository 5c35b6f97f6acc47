#pragma once

#include <array>
#include <cstddef>
#include <span>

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
    std::span<const HapticPulseCall> Pulses() const { return {pulses_.data(), kept_}; }
    // Every pulse since the start or the last Clear.
    std::size_t TotalPulses() const { return total_; }
    void Clear();

private:
    // Room for all of them from the start: the first pulse (often in the middle of a level)
    // takes nothing from the heap.
    std::array<HapticPulseCall, kKept> pulses_{};
    std::size_t kept_ = 0;
    std::size_t total_ = 0;
};

}  // namespace engine
