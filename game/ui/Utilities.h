#pragma once

#include <string>

namespace Tarnwick {

// Count-down texts for the screens.
//
// Fields are plain decimal without leading zeros or fixed width ("1:2:5" for 3725 s), and
// hours are not wrapped at 24. Fractional seconds are cut off, so a count-down never reads
// "60" in its seconds field. Input beyond the 32-bit range of whole seconds is held at that
// range; a value that is not a number reads as 0.
class Utilities {
public:
    // "hours:minutes:seconds", e.g. 90000 -> "25:0:0".
    static std::string SecondsToTimeFormat(double seconds);
    // "minutes:seconds" of the current hour, e.g. 3725 -> "2:5".
    static std::string SecondsToMinutesFormat(double seconds);
};

}  // namespace Tarnwick
