#include "game/ui/Utilities.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace Tarnwick {

namespace {

struct ClockFields {
    int32_t hours;
    int32_t minutes;
    int32_t secs;
};

// Whole seconds truncated toward zero; a double outside the 32-bit range would make the
// conversion undefined, so it is held at the range's ends.
int32_t WholeSeconds(double seconds) {
    if (std::isnan(seconds)) {
        return 0;
    }
    constexpr double kLowest = std::numeric_limits<int32_t>::min();
    constexpr double kHighest = std::numeric_limits<int32_t>::max();
    if (seconds <= kLowest) {
        return std::numeric_limits<int32_t>::min();
    }
    if (seconds >= kHighest) {
        return std::numeric_limits<int32_t>::max();
    }
    return static_cast<int32_t>(seconds);
}

ClockFields SplitSeconds(double seconds) {
    const int32_t whole = WholeSeconds(seconds);
    const int32_t hours = whole / 3600;
    return {hours, (whole - hours * 3600) / 60, whole % 60};
}

}  // namespace

std::string Utilities::SecondsToTimeFormat(double seconds) {
    const ClockFields fields = SplitSeconds(seconds);
    return std::to_string(fields.hours) + ":" + std::to_string(fields.minutes) + ":" +
           std::to_string(fields.secs);
}

std::string Utilities::SecondsToMinutesFormat(double seconds) {
    const ClockFields fields = SplitSeconds(seconds);
    return std::to_string(fields.minutes) + ":" + std::to_string(fields.secs);
}

}  // namespace Tarnwick
