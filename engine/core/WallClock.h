#pragma once

#include <cstdint>
#include <optional>

namespace engine {

// A local calendar date and time, to the second.
struct LocalDateTime {
    int year = 1970;
    int month = 1;  // 1-12
    int day = 1;    // 1-31
    int hour = 0;   // 0-23
    int minute = 0;
    int second = 0;
    bool operator==(const LocalDateTime&) const = default;

    // True when the fields name a real calendar moment (month lengths and leap years checked).
    bool IsValid() const;
    // Seconds from `earlier` to this moment, both read as local wall-clock time (negative when
    // `earlier` lies after this one). Daylight-saving shifts are ignored: the difference is
    // that of the two calendar readings.
    int64_t SecondsSince(const LocalDateTime& earlier) const;
};

// The local wall clock, the one place the game reads the date and time from. Tests set it.
class WallClock {
public:
    // The current local date and time (or the time a test set).
    static LocalDateTime Now();
    // Makes Now() return `time` until cleared with std::nullopt.
    static void SetForTesting(std::optional<LocalDateTime> time);
};

}  // namespace engine
