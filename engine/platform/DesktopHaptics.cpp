/*
 * Records vibration requests in a fixed array for later inspection and logs each one.
 */
#include "engine/platform/DesktopHaptics.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Log.h"

namespace engine {

DesktopHaptics& DesktopHaptics::Instance() {
    static DesktopHaptics haptics;
    return haptics;
}

void DesktopHaptics::Vibrate(float seconds, float strength) {
    if (kept_ == kKept) {
        // Full: shifting all entries down one slot drops the oldest and keeps the order, so the
        // new pulse lands in slot 255 of 256.
        std::copy(pulses_.begin() + 1, pulses_.end(), pulses_.begin());
        --kept_;
    }
    pulses_[kept_++] = {seconds, strength};
    ++total_;
    char line[64];
    std::snprintf(line, sizeof line, "haptics: pulse %.3f s at %.2f", static_cast<double>(seconds),
                  static_cast<double>(strength));
    LogDebug(line);
}

void DesktopHaptics::Clear() {
    kept_ = 0;
    total_ = 0;
}

}  // namespace engine
