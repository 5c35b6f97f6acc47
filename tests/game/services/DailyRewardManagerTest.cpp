// The daily reward calendar on the local wall clock: 24 hours from claim to claim, missed days
// that do not reset the cycle, the restart after the last day, a clock set back, and a stored
// claim time that cannot be read.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/services/DailyRewardManager.h"
#include "game/services/NotificationManager.h"
#include "game/services/PlayerPrefsKeys.h"
#include "tests/game/services/ServicesFixture.h"
#include "tests/support/LogCapture.h"

namespace Tarnwick {
namespace {

using engine::LocalDateTime;

// The clock is pinned to 10:00 on 7 March 2024 before the services start, so that nothing they
// read at start comes from the real time of day.
class DailyRewardManagerTest : public ServicesFixture {
protected:
    DailyRewardManagerTest() {
        SetClock({2024, 3, 7, 10, 0, 0});
        StartServices();
    }

    DailyRewardManager& Daily() { return *Services().DailyRewardManager(); }
    // Reads the stored index straight from the store. It equals the number of days claimed in the
    // running cycle: 0 after a restart, DayCount() once the last day is claimed.
    int Claimed() {
        return store_.GetInt(PlayerPrefsKeys::PPK_SAVED_DAILY_REWARD_CONFIGURATION_INDEX);
    }
    int DayCount() { return static_cast<int>(Daily().DailyRewardConfigurations().size()); }
    // The index is zero-based and not checked here, so it has to stay below DayCount().
    int CoinsOfDay(int index) { return Daily().DailyRewardConfigurations()[index].CoinAmount(); }

    // Claims whatever is due at `time`; false when nothing was due.
    bool ClaimAt(const LocalDateTime& time) {
        // The clock stays at the given time even when nothing was due, so later checks in a test
        // run at that time. Asking for the remaining time is more than a query: it also restarts a
        // finished cycle, so it has to come before the claim.
        SetClock(time);
        if (Daily().TimeRemainsTillNextReward() != 0) {
            return false;
        }
        Daily().HandleClaimedCurrentDailyReward();
        return true;
    }
};

TEST_F(DailyRewardManagerTest, TheCycleIsTheContentsNineDaysWithRisingRewards) {
    ASSERT_EQ(DayCount(), 9);
    for (int i = 0; i < DayCount(); ++i) {
        EXPECT_EQ(static_cast<int>(Daily().DailyRewardConfigurations()[i].DayType()), i);
        if (i > 0) {
            EXPECT_GT(CoinsOfDay(i), CoinsOfDay(i - 1));
        }
    }
}

TEST_F(DailyRewardManagerTest, FirstRunPaysTheFirstDayAtOnce) {
    // Nothing has been claimed yet, and a missing claim time reads as due now, not as the start of
    // a day's wait.
    EXPECT_EQ(Daily().TimeRemainsTillNextReward(), 0);
    EXPECT_EQ(Daily().GetCoinAmountOfCurrentDailyReward(), CoinsOfDay(0));
}

TEST_F(DailyRewardManagerTest, AClaimStoresTheTimeWithoutLeadingZerosAndWaitsADay) {
    SetClock({2024, 3, 7, 9, 5, 12});
    Daily().HandleClaimedCurrentDailyReward();
    EXPECT_EQ(store_.GetString(PlayerPrefsKeys::PPK_SAVED_DAY_TIME_OF_LATEST_REWARD),
              "2024:3:7:9:5:12");
    EXPECT_EQ(Claimed(), 1);
    // The offer moves on to the second day with the claim itself, although that day is not due for
    // another 24 hours.
    EXPECT_EQ(Daily().GetCoinAmountOfCurrentDailyReward(), CoinsOfDay(1));

    struct Case {
        LocalDateTime now;
        int remaining;
    };
    // All cases count from the claim at 9:05:12. At 14:05:12 five hours have passed, which leaves
    // 19. The wait is over exactly 86400 seconds after the claim, and days later it still reads 0
    // and never goes negative.
    const Case cases[] = {
        {{2024, 3, 7, 9, 5, 12}, 86400},
        {{2024, 3, 7, 14, 5, 12}, 19 * 3600},
        {{2024, 3, 8, 9, 5, 11}, 1},
        {{2024, 3, 8, 9, 5, 12}, 0},
        {{2024, 3, 12, 0, 0, 0}, 0},
        {{2024, 3, 7, 9, 0, 0}, 86400},  // the clock set back before the claim: a full day
        {{2023, 1, 1, 0, 0, 0}, 86400},
    };
    // Only the clock changes in this loop. Asking does not touch the stored claim time, so each
    // case is measured against the same claim.
    for (const Case& c : cases) {
        SetClock(c.now);
        EXPECT_EQ(Daily().TimeRemainsTillNextReward(), c.remaining)
            << DailyRewardManager::FormatClaimTime(c.now);
    }
}

TEST_F(DailyRewardManagerTest, ClaimsCrossMonthAndYearBoundariesByTheCalendar) {
    struct Case {
        LocalDateTime claim;
        LocalDateTime dueAt;
    };
    const Case cases[] = {
        {{2024, 2, 28, 23, 30, 0}, {2024, 2, 29, 23, 30, 0}},  // leap year
        {{2023, 2, 28, 23, 30, 0}, {2023, 3, 1, 23, 30, 0}},
        {{2024, 12, 31, 12, 0, 0}, {2025, 1, 1, 12, 0, 0}},
    };
    for (const Case& c : cases) {
        // Without a stored time the reward is due whatever the clock says. If the key stayed, the
        // second case, in 2023, would lie before the 2024 claim of the first, read as a clock set
        // back, and be told to wait a full day.
        store_.DeleteKey(PlayerPrefsKeys::PPK_SAVED_DAY_TIME_OF_LATEST_REWARD);
        ASSERT_TRUE(ClaimAt(c.claim));
        // One second before the due time has to leave exactly 1. Together with the 0 checked next,
        // this pins the boundary from both sides, so a day miscounted at the end of a month or
        // year shows up.
        SetClock(NotificationManager::AddSeconds(c.dueAt, -1));
        EXPECT_EQ(Daily().TimeRemainsTillNextReward(), 1);
        SetClock(c.dueAt);
        EXPECT_EQ(Daily().TimeRemainsTillNextReward(), 0);
    }
}

TEST_F(DailyRewardManagerTest, AMissedDayDoesNotResetTheCycle) {
    ASSERT_TRUE(ClaimAt({2024, 3, 1, 10, 0, 0}));
    ASSERT_TRUE(ClaimAt({2024, 3, 2, 10, 0, 0}));
    ASSERT_TRUE(ClaimAt({2024, 3, 3, 10, 0, 0}));
    // The last claim was at 10:00 the day before, so one second is still missing. ClaimAt returns
    // before claiming, and the index stays at 3.
    EXPECT_FALSE(ClaimAt({2024, 3, 4, 9, 59, 59}));
    SetClock({2024, 3, 8, 18, 0, 0});  // five days later
    EXPECT_EQ(Daily().TimeRemainsTillNextReward(), 0);
    // Three claims have been made, so the offer is index 3, the fourth day. The days without a
    // claim neither advance the index nor set it back.
    EXPECT_EQ(Daily().GetCoinAmountOfCurrentDailyReward(), CoinsOfDay(3));
    ASSERT_TRUE(ClaimAt({2024, 3, 8, 18, 0, 0}));
    EXPECT_EQ(Claimed(), 4);
    // A late claim moves the next due time: claims stay a full day apart.
    EXPECT_FALSE(ClaimAt({2024, 3, 9, 10, 0, 0}));
}

TEST_F(DailyRewardManagerTest, TheCycleRestartsOnlyAfterTheLastDaysWait) {
    int restarts = 0;
    const auto subscription = DailyRewardManager::CycleRestarted.Subscribe([&] { ++restarts; });
    for (int day = 0; day < DayCount(); ++day) {
        // The claims fall on 1 to 9 March at 8:00, exactly 24 hours apart, so each is made in the
        // first second it is due.
        ASSERT_TRUE(ClaimAt({2024, 3, 1 + day, 8, 0, 0})) << "day " << day;
    }
    // After nine claims the index is 9, one past the last valid day. This value and the flag
    // checked next mark the cycle as finished.
    EXPECT_EQ(Claimed(), DayCount());
    EXPECT_EQ(store_.GetInt(PlayerPrefsKeys::PPK_IS_CLAIMED_LAST_REWARD), 1);
    // While the cycle is done the offer reads as the first day's, the marks stay.
    EXPECT_EQ(Daily().GetCoinAmountOfCurrentDailyReward(), CoinsOfDay(0));
    // The last claim was on 9 March at 8:00, so the restart is due on 10 March at 8:00. One second
    // earlier nothing may have changed.
    SetClock({2024, 3, 10, 7, 59, 59});
    EXPECT_EQ(Daily().TimeRemainsTillNextReward(), 1);
    EXPECT_EQ(restarts, 0);
    EXPECT_EQ(Claimed(), DayCount());

    SetClock({2024, 3, 10, 8, 0, 0});
    // The query itself performs the restart: it raises the event, sets the index to 0 and clears
    // the flag. The second query below finds the flag cleared and does not raise the event again.
    EXPECT_EQ(Daily().TimeRemainsTillNextReward(), 0);
    EXPECT_EQ(restarts, 1);
    EXPECT_EQ(Claimed(), 0);
    EXPECT_EQ(store_.GetInt(PlayerPrefsKeys::PPK_IS_CLAIMED_LAST_REWARD), 0);
    EXPECT_EQ(Daily().TimeRemainsTillNextReward(), 0);
    EXPECT_EQ(restarts, 1) << "restarted once";
    Daily().HandleClaimedCurrentDailyReward();
    EXPECT_EQ(Claimed(), 1);
    // CycleRestarted is static and outlives the test, while the subscribed lambda refers to the
    // local counter. The subscription has to end before that counter goes out of scope.
    DailyRewardManager::CycleRestarted.Unsubscribe(subscription);
}

TEST_F(DailyRewardManagerTest, AnUnreadableClaimTimeCountsAsLongPastAndIsLoggedOnce) {
    LogCapture log;
    // Besides plain garbage, the texts have too few or too many fields, a day, month or hour that
    // does not exist, a letter, a missing field, a leading space, or a number too large for an
    // int.
    const char* unreadable[] = {"",
                                "garbage",
                                "2024:3:7:9:5",
                                "2024:3:7:9:5:12:1",
                                "2024:2:30:9:5:12",
                                "2024:13:1:0:0:0",
                                "2024:3:7:24:0:0",
                                "2024:3:7:9:5:x",
                                "2024::7:9:5:12",
                                " 2024:3:7:9:5:12",
                                "2024:3:7:9:5:99999999999"};
    for (const char* text : unreadable) {
        SCOPED_TRACE(text);
        log.lines.clear();
        store_.SetString(PlayerPrefsKeys::PPK_SAVED_DAY_TIME_OF_LATEST_REWARD, text);
        EXPECT_EQ(Daily().TimeRemainsTillNextReward(), 0);
        EXPECT_EQ(Daily().TimeRemainsTillNextReward(), 0);
        // Two queries give one log line, so the complaint is made once per stored text. The next
        // text has to be logged afresh, because the captured lines are cleared at the top of the
        // loop.
        EXPECT_EQ(log.lines.size(), 1u);
    }
    // A finished cycle with an unreadable time still restarts, and a claim writes a good time.
    store_.SetInt(PlayerPrefsKeys::PPK_SAVED_DAILY_REWARD_CONFIGURATION_INDEX, DayCount());
    store_.SetInt(PlayerPrefsKeys::PPK_IS_CLAIMED_LAST_REWARD, 1);
    EXPECT_EQ(Daily().TimeRemainsTillNextReward(), 0);
    EXPECT_EQ(Claimed(), 0);
    ASSERT_TRUE(ClaimAt({2024, 3, 7, 10, 0, 0}));
    EXPECT_EQ(Daily().TimeRemainsTillNextReward(), 86400);
}

TEST_F(DailyRewardManagerTest, ClaimTimesReadBackExactly) {
    // The samples cover fields of one digit, the last second of a year and a leap day at midnight,
    // where a lost zero or a wrong calendar rule would show.
    const LocalDateTime times[] = {
        {2024, 3, 7, 9, 5, 12}, {1999, 12, 31, 23, 59, 59}, {2028, 2, 29, 0, 0, 0}};
    for (const LocalDateTime& time : times) {
        EXPECT_EQ(DailyRewardManager::ParseClaimTime(DailyRewardManager::FormatClaimTime(time)),
                  time);
    }
}

}  // namespace
}  // namespace Tarnwick
