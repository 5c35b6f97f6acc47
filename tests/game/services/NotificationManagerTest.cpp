// Local notifications: the two channels registered at start, the two reminders scheduled at
// each pause with their fire times, and the desktop notifications that keep them in a file and
// show each once when its time has come.

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Engine.h"
#include "engine/platform/DesktopNotifications.h"
#include "game/services/DailyRewardManager.h"
#include "game/services/NotificationManager.h"
#include "game/services/PlayerPrefsKeys.h"
#include "tests/game/services/ServicesFixture.h"

namespace Tarnwick {
namespace {

using engine::LocalDateTime;

// Late in the evening, so that a reminder 30 seconds ahead stays on the same date while one a day
// ahead moves to the next.
constexpr LocalDateTime kNow{2024, 3, 7, 22, 30, 0};

class NotificationManagerTest : public ServicesFixture {
protected:
    NotificationManagerTest() {
        SetClock(kNow);
        StartServices();
    }

    // Reminders are scheduled on the way into the pause. Resuming at once leaves them pending, so
    // a test can look at them or let them come due.
    void Pause() {
        harness_.GetEngine().SetApplicationPaused(true);
        harness_.GetEngine().SetApplicationPaused(false);
    }
    // Gives the first reminder on the channel, or null if there is none. The pointer leads into
    // the pending list, so it has to be used before that list changes.
    const engine::PendingNotification* PendingOn(const std::string& channel) {
        for (const auto& item : notifications_->Pending()) {
            if (item.channelId == channel) {
                return &item;
            }
        }
        return nullptr;
    }
    LocalDateTime FireTimeOn(const std::string& channel) {
        const engine::PendingNotification* item = PendingOn(channel);
        // A date of all zeros matches no expected fire time, so a missing reminder fails the
        // comparison instead of dereferencing null.
        return item ? item->notification.fireTime : LocalDateTime{0, 0, 0, 0, 0, 0};
    }
    static constexpr const char* kDaily = "daily_notification_chanel_id";
    static constexpr const char* kReward = "reward_coins_notification_chanel_id";
};

TEST_F(NotificationManagerTest, StartRegistersTheTwoChannelsAndClearsWhatWasPending) {
    // The order matters to the checks below: the daily channel is registered first and the reward
    // channel second.
    const auto& channels = notifications_->Channels();
    ASSERT_EQ(channels.size(), 2u);
    EXPECT_EQ(channels[0].id, kDaily);
    EXPECT_EQ(channels[0].name, "Daily Notification Channel");
    EXPECT_EQ(channels[1].id, kReward);
    EXPECT_EQ(channels[1].name, "Rewar Coins Notification Channel");
    for (const auto& channel : channels) {
        EXPECT_EQ(channel.description, "Generic Notifications");
        EXPECT_EQ(channel.importance, engine::NotificationImportance::Default);
    }
    EXPECT_TRUE(notifications_->Pending().empty());
}

TEST_F(NotificationManagerTest, APauseSchedulesBothRemindersFromTheRewardSchedule) {
    struct Case {
        const char* name;
        const char* claimTime;  // nullptr: never claimed
        LocalDateTime rewardAt;
    };
    // The reward reminder comes at now plus the remaining wait. A claim at 17:30 leaves 19 of 24
    // hours, which gives 17:30 the next day. A wait of 0 is moved 30 seconds ahead. A claim time
    // in the future counts as a full day from now.
    const Case cases[] = {
        {"reward already due: 30 s ahead", nullptr, {2024, 3, 7, 22, 30, 30}},
        {"claimed 5 hours ago: 19 hours ahead", "2024:3:7:17:30:0", {2024, 3, 8, 17, 30, 0}},
        {"claimed a second ago: a day ahead", "2024:3:7:22:29:59", {2024, 3, 8, 22, 29, 59}},
        {"the clock set back: at most a day", "2024:3:9:0:0:0", {2024, 3, 8, 22, 30, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.claimTime) {
            store_.SetString(PlayerPrefsKeys::PPK_SAVED_DAY_TIME_OF_LATEST_REWARD, c.claimTime);
        } else {
            store_.DeleteKey(PlayerPrefsKeys::PPK_SAVED_DAY_TIME_OF_LATEST_REWARD);
        }
        Pause();
        ASSERT_EQ(notifications_->Pending().size(), 2u) << "each pause replaces the last";
        // The daily reminder is always 24 hours after the pause, whatever the claim time says.
        EXPECT_EQ(FireTimeOn(kDaily), (LocalDateTime{2024, 3, 8, 22, 30, 0}));
        EXPECT_EQ(FireTimeOn(kReward), c.rewardAt);
    }
    const engine::Notification& daily = PendingOn(kDaily)->notification;
    EXPECT_EQ(daily.title, "Hey. What's up !!!");
    EXPECT_EQ(daily.text, "Come back. There are new levels !!!");
    EXPECT_EQ(daily.smallIcon, "icon");
    EXPECT_EQ(daily.largeIcon, "icon");
    EXPECT_EQ(PendingOn(kReward)->notification.text, "Your reward is ready. Claim it now !!!");
}

TEST_F(NotificationManagerTest, AskingAtThePauseMayRestartAFinishedCycle) {
    const int days =
        static_cast<int>(Services().DailyRewardManager()->DailyRewardConfigurations().size());
    // A finished cycle, last claimed exactly 24 hours before the fixture's clock. Scheduling asks
    // for the remaining time, and that question restarts the cycle: the index falls to 0 and the
    // reward counts as due, hence the reminder 30 seconds ahead.
    store_.SetInt(PlayerPrefsKeys::PPK_SAVED_DAILY_REWARD_CONFIGURATION_INDEX, days);
    store_.SetInt(PlayerPrefsKeys::PPK_IS_CLAIMED_LAST_REWARD, 1);
    store_.SetString(PlayerPrefsKeys::PPK_SAVED_DAY_TIME_OF_LATEST_REWARD, "2024:3:6:22:30:0");
    Pause();
    EXPECT_EQ(store_.GetInt(PlayerPrefsKeys::PPK_SAVED_DAILY_REWARD_CONFIGURATION_INDEX), 0);
    EXPECT_EQ(FireTimeOn(kReward), (LocalDateTime{2024, 3, 7, 22, 30, 30}));
}

TEST_F(NotificationManagerTest, AReminderFiresOnceWhenItsTimeComesWhileTheGameRuns) {
    Pause();
    // The reward reminder was set for 22:30:30. One second earlier nothing may show, while a poll
    // at the exact second does show it.
    SetClock({2024, 3, 7, 22, 30, 29});
    notifications_->Poll();
    EXPECT_TRUE(shownNotifications_.empty());
    SetClock({2024, 3, 7, 22, 30, 30});
    notifications_->Poll();
    notifications_->Poll();
    ASSERT_EQ(shownNotifications_.size(), 1u) << "back in the game, the reward reminder fires";
    EXPECT_EQ(shownNotifications_[0].channelId, kReward);
    // Showing a reminder takes it off the list, which is why the second poll found nothing. The
    // one left is the daily reminder.
    EXPECT_EQ(notifications_->Pending().size(), 1u);
}

TEST_F(NotificationManagerTest, RemindersOutliveTheGameAndThoseDueShowAtTheNextStart) {
    Pause();
    // The folder in which the fixture's notifications keep their file. Reading it through separate
    // objects stands for a later run of the game.
    const std::filesystem::path folder = scratch_.Path() / "data";
    EXPECT_EQ(engine::DesktopNotifications::DescribePending(folder),
              "2024-03-07 22:30:30  reward_coins_notification_chanel_id  Hey. What's up !!!: "
              "Your reward is ready. Claim it now !!!\n"
              "2024-03-08 22:30:00  daily_notification_chanel_id  Hey. What's up !!!: "
              "Come back. There are new levels !!!\n");

    // The game closed; an hour later it starts again.
    SetClock({2024, 3, 7, 23, 30, 0});
    std::vector<engine::PendingNotification> shown;
    // Nobody calls Poll here: the constructor itself shows what came due while the game was
    // closed. At 23:30 that is the reward reminder, while the daily one has 23 hours left. The
    // channels come back from the file too.
    engine::DesktopNotifications restarted(
        folder, [&](const engine::PendingNotification& due) { shown.push_back(due); });
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].channelId, kReward);
    ASSERT_EQ(restarted.Pending().size(), 1u);
    EXPECT_EQ(restarted.Channels().size(), 2u);

    // A third object on the same folder shows nothing more, so the shown reminder was removed from
    // the file as well and not just from memory.
    engine::DesktopNotifications again(
        folder, [&](const engine::PendingNotification& due) { shown.push_back(due); });
    EXPECT_EQ(shown.size(), 1u) << "shown once";
}

TEST_F(NotificationManagerTest, ADamagedFileStartsWithNoReminders) {
    const std::filesystem::path folder = scratch_.Path() / "damaged";
    std::filesystem::create_directories(folder);
    // The damage sits at different depths: text that is no JSON, the wrong type at the top, a list
    // that is a number, a month 13, a title that is no string, and a channel id of the wrong type.
    const char* contents[] = {
        "{not json",
        "[1, 2]",
        "{\"pending\": 5}",
        "{\"pending\": [{\"fireTime\": [2024, 13, 1, 0, 0, 0]}]}",
        "{\"pending\": [{\"title\": 7, \"fireTime\": [2024, 3, 1, 0, 0, 0]}]}",
        "{\"channels\": [{\"id\": []}]}"};
    for (const char* content : contents) {
        SCOPED_TRACE(content);
        // Replaces the good file that the previous round's Schedule wrote. The temporary stream
        // closes at the end of the statement, so the text is on disk before the constructor reads
        // it.
        std::ofstream(folder / engine::DesktopNotifications::kFileName) << content;
        std::vector<engine::PendingNotification> shown;
        engine::DesktopNotifications desktop(
            folder, [&](const engine::PendingNotification& due) { shown.push_back(due); });
        EXPECT_TRUE(shown.empty());
        EXPECT_TRUE(desktop.Pending().empty());
        // The fire time in 2030 lies well after the test clock in 2024. A nearer time could come
        // due in the object created next, which would show the reminder and drop it from its list.
        desktop.Schedule({"t", "x", "icon", "icon", {2030, 1, 1, 0, 0, 0}}, "c");
        // The count is taken from a new object, which proves that the damaged file was replaced by
        // a readable one.
        EXPECT_EQ(engine::DesktopNotifications(folder, [](const auto&) {}).Pending().size(), 1u);
    }
}

TEST(NotificationTimeTest, AddingSecondsFollowsTheCalendar) {
    struct Case {
        LocalDateTime from;
        int64_t seconds;
        LocalDateTime to;
    };
    // The sums cross a leap day, a year's end and a month's start backwards. The last case goes
    // below 1970, where a count of seconds from that year turns negative and has to round down to
    // the day before, not towards zero.
    const Case cases[] = {
        {{2024, 3, 7, 22, 30, 0}, 30, {2024, 3, 7, 22, 30, 30}},
        {{2024, 2, 28, 23, 59, 59}, 1, {2024, 2, 29, 0, 0, 0}},
        {{2023, 12, 31, 12, 0, 0}, 86400, {2024, 1, 1, 12, 0, 0}},
        {{2024, 3, 1, 0, 0, 0}, -1, {2024, 2, 29, 23, 59, 59}},
        {{1970, 1, 1, 0, 0, 0}, -1, {1969, 12, 31, 23, 59, 59}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NotificationManager::AddSeconds(c.from, c.seconds), c.to);
    }
}

}  // namespace
}  // namespace Tarnwick
