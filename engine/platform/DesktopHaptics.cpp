#include "engine/platform/DesktopHaptics.h"

#include <cstdio>

#include "engine/core/Log.h"

namespace engine {

DesktopHaptics& DesktopHaptics::Instance() {
    static DesktopHaptics haptics;
    return haptics;
}

void DesktopHaptics::Vibrate(float seconds, float strength) {
    if (pulses_.size() == kKept) {
        pulses_.erase(pulses_.begin());
    }
    pulses_.push_back({seconds, strength});
    ++total_;
    char line[64];
    std::snprintf(line, sizeof line, "haptics: pulse %.3f s at %.2f", static_cast<double>(seconds),
                  static_cast<double>(strength));
    LogDebug(line);
}

void DesktopHaptics::Clear() {
    pulses_.clear();
    total_ = 0;
}

}  // namespace engine
