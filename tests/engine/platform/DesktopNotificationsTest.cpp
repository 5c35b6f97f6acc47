// What a platform that wakes itself for the next notification reads from the desktop
// notifications (the browser's timer), and the line a notification is printed as where nothing
// better shows it.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/platform/DesktopNotifications.h"
#include "tests/engine/storage/TempDirectory.h"

namespace {

using engine::DesktopNotifications;
using engine::LocalDateTime;

// Thirty seconds before midnight, so that short waits can cross into the next day.
constexpr LocalDateTime kNow{2024, 3, 7, 23, 59, 30};

// Only the time matters to the waiting tests; the other fields are filler.
engine::Notification At(const LocalDateTime& time) {
    return {"Hey", "Come back", "icon", "icon", time};
}

TEST(DesktopNotificationsTest, SecondsUntilNextIsTheSoonestPendingTimeNeverBelowZero) {
    struct Case {
        const char* what;
        std::vector<LocalDateTime> fireTimes;
        // No value means nothing is pending, which differs from 0, meaning one is due now.
        std::optional<int64_t> seconds;
    };
    // Worked from 23:59:30: 23:59:45 is 15 s away, and 00:00:30 the next day is 30 + 30 = 60 s. Of
    // the three unordered times 23:59:40 is the nearest, at 10 s. The time 23:00:00 lies 3,570 s
    // in the past and gives 0, not a negative number.
    const Case cases[] = {
        {"nothing pending", {}, std::nullopt},
        {"one later today", {{2024, 3, 7, 23, 59, 45}}, 15},
        {"across midnight", {{2024, 3, 8, 0, 0, 30}}, 60},
        {"the soonest of several, whatever the order",
         {{2024, 3, 9, 0, 0, 0}, {2024, 3, 8, 0, 0, 0}, {2024, 3, 7, 23, 59, 40}},
         10},
        {"one already due is due now", {{2024, 3, 7, 23, 0, 0}, {2024, 3, 8, 0, 0, 0}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row gets its own folder and its own notifications, so nothing pending in one row
        // can shorten the wait in the next.
        TempDirectory folder;
        std::vector<std::string> shown;
        DesktopNotifications notifications(folder.Path(),
                                           [&](const engine::PendingNotification& due) {
                                               // Records a title instead of showing anything, so a
                                               // notification fired by mistake would leave a trace
                                               // in `shown`.
                                               shown.push_back(due.notification.title);
                                           });
        for (const LocalDateTime& time : c.fireTimes) {
            notifications.Schedule(At(time), "daily");
        }
        EXPECT_EQ(notifications.SecondsUntilNext(kNow), c.seconds);
        EXPECT_TRUE(shown.empty()) << "reading the time shows nothing";
    }
}

TEST(DesktopNotificationsTest, CancellingLeavesNothingToWaitFor) {
    TempDirectory folder;
    DesktopNotifications notifications(folder.Path(), [](const engine::PendingNotification&) {});
    notifications.Schedule(At({2024, 3, 8, 9, 0, 0}), "daily");
    // Makes sure something is pending first; otherwise the empty answer after cancelling would
    // prove nothing.
    ASSERT_TRUE(notifications.SecondsUntilNext(kNow).has_value());
    notifications.CancelAllScheduled();
    EXPECT_EQ(notifications.SecondsUntilNext(kNow), std::nullopt);
}

TEST(DesktopNotificationsTest, PrintWritesTheChannelTitleAndText) {
    // Capturing has to start before Print writes, and GetCapturedStdout both ends it and returns
    // the text.
    testing::internal::CaptureStdout();
    // The two empty strings and the time do not appear in the expected line, which holds just the
    // channel, title and text.
    DesktopNotifications::Print(
        {"reward", {"Hey. What's up !!!", "Claim it now !!!", "", "", kNow}});
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "tarnwick notification [reward] Hey. What's up !!!: Claim it now !!!\n");
}

}  // namespace
