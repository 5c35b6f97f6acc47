/*
 * Checks the calendar arithmetic and validity rules of LocalDateTime, and that WallClock can be
 * pinned to a fixed reading. The values are plain calendar readings, so a full day counts as 86400
 * seconds.
 */
#include <gtest/gtest.h>

#include "engine/core/WallClock.h"

using namespace engine;

namespace {

// The difference is signed: an earlier reading on the left gives a negative count. Crossing the
// end of February takes two days in 2024 but one in 2023.
TEST(WallClockTest, SecondsBetweenCalendarReadings) {
    struct Case {
        LocalDateTime later, earlier;
        int64_t seconds;
    };
    for (const Case& c : {
             Case{{2024, 3, 8, 10, 0, 0}, {2024, 3, 7, 10, 0, 0}, 86400},
             Case{{2024, 3, 8, 9, 59, 59}, {2024, 3, 7, 10, 0, 0}, 86399},
             Case{{2024, 3, 1, 0, 0, 0}, {2024, 2, 28, 0, 0, 0}, 2 * 86400},  // leap year
             Case{{2023, 3, 1, 0, 0, 0}, {2023, 2, 28, 0, 0, 0}, 86400},
             Case{{2025, 1, 1, 0, 0, 0}, {2024, 12, 31, 23, 59, 59}, 1},
             Case{{2024, 3, 7, 9, 0, 0}, {2024, 3, 7, 10, 0, 0}, -3600},
         }) {
        EXPECT_EQ(c.later.SecondsSince(c.earlier), c.seconds);
    }
}

TEST(WallClockTest, ValidityChecksTheCalendar) {
    // The extra parentheses keep the commas inside the braces from splitting the macro's argument.
    EXPECT_TRUE((LocalDateTime{2024, 2, 29, 23, 59, 59}.IsValid()));
    EXPECT_FALSE((LocalDateTime{2023, 2, 29, 0, 0, 0}.IsValid()));
    EXPECT_FALSE((LocalDateTime{2024, 13, 1, 0, 0, 0}.IsValid()));
    EXPECT_FALSE((LocalDateTime{2024, 4, 31, 0, 0, 0}.IsValid()));
    EXPECT_FALSE((LocalDateTime{2024, 1, 1, 24, 0, 0}.IsValid()));
    EXPECT_FALSE((LocalDateTime{0, 1, 1, 0, 0, 0}.IsValid()));
}

TEST(WallClockTest, TestsCanSetTheClock) {
    LocalDateTime fixed{2030, 6, 1, 12, 30, 0};
    WallClock::SetForTesting(fixed);
    EXPECT_EQ(WallClock::Now(), fixed);
    // Undoes the pinning, which would otherwise outlast this test and reach later ones.
    WallClock::SetForTesting(std::nullopt);
    EXPECT_TRUE(WallClock::Now().IsValid());
    EXPECT_GE(WallClock::Now().year, 2024);
}

}  // namespace
