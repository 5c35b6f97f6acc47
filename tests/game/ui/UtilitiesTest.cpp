#include "game/ui/Utilities.h"

#include <gtest/gtest.h>

#include <limits>

namespace Tarnwick {
namespace {

struct FormatCase {
    double seconds;
    const char* timeFormat;
    const char* minutesFormat;
};

const FormatCase kCases[] = {
    {0, "0:0:0", "0:0"},
    {59, "0:0:59", "0:59"},
    {60, "0:1:0", "1:0"},
    {3599, "0:59:59", "59:59"},
    {3600, "1:0:0", "0:0"},
    {3725, "1:2:5", "2:5"},
    {86399, "23:59:59", "59:59"},
    {86400, "24:0:0", "0:0"},
    {90000, "25:0:0", "0:0"},
    // Fractions are cut off in every field, so the seconds never read 60.
    {59.7, "0:0:59", "0:59"},
    {3599.5, "0:59:59", "59:59"},
    {0.4, "0:0:0", "0:0"},
    // Held at the largest whole second a 32-bit count can hold.
    {1e12, "596523:14:7", "14:7"},
    {std::numeric_limits<double>::quiet_NaN(), "0:0:0", "0:0"},
};

TEST(UtilitiesTest, FormatsSecondsAsClockTexts) {
    for (const FormatCase& c : kCases) {
        EXPECT_EQ(Utilities::SecondsToTimeFormat(c.seconds), c.timeFormat) << c.seconds;
        EXPECT_EQ(Utilities::SecondsToMinutesFormat(c.seconds), c.minutesFormat) << c.seconds;
    }
}

}  // namespace
}  // namespace Tarnwick
