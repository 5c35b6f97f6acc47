/*
 * Turns delays in seconds into local fire dates and hands them to the notification service. Start
 * registers the two channels whose ids the pause handler later passes to ScheduleReminder, so an
 * id must not change in between. AddSeconds does the date arithmetic through a plain day count,
 * which CivilFromDays converts back to a calendar date.
 */
#include "game/services/NotificationManager.h"

#include <algorithm>

#include "engine/platform/Notifications.h"
#include "game/services/DailyRewardManager.h"
#include "game/services/ServicesManager.h"

namespace Tarnwick {

namespace {

constexpr const char* kIcon = "icon";
constexpr const char* kChannelDescription = "Generic Notifications";

// The civil date of a day count from 1970-01-01 (H. Hinnant's algorithm).
engine::LocalDateTime CivilFromDays(int64_t days) {
    // Moves day 0 to 0000-03-01, so a leap day falls at the end of the counted year; day 0 of 1970
    // becomes 719468.
    days += 719468;
    // Eras are 400-year blocks of 146097 days; the adjustment rounds negative counts down, keeping
    // dayOfEra non-negative.
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const auto dayOfEra = static_cast<unsigned>(days - era * 146097);
    const unsigned yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Months count from March as 0, and each run of five spans 153 days. For 1970-01-01, dayOfYear
    // is 306, giving monthIndex 10, day 1 and month 1; January and February then add one to the
    // year.
    const unsigned monthIndex = (5 * dayOfYear + 2) / 153;
    engine::LocalDateTime date;
    date.day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    date.month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    date.year =
        static_cast<int>(static_cast<int64_t>(yearOfEra) + era * 400 + (date.month <= 2 ? 1 : 0));
    return date;
}

}  // namespace

engine::LocalDateTime NotificationManager::AddSeconds(const engine::LocalDateTime& time,
                                                      int64_t seconds) {
    const int64_t total = time.SecondsSince(engine::LocalDateTime{}) + seconds;
    // Rounds down for times before 1970 too: a total of -1 gives day -1 and second 86399, which is
    // 23:59:59 on the previous day.
    const int64_t days = total >= 0 ? total / 86400 : (total - 86399) / 86400;
    const int64_t secondOfDay = total - days * 86400;
    engine::LocalDateTime result = CivilFromDays(days);
    result.hour = static_cast<int>(secondOfDay / 3600);
    result.minute = static_cast<int>(secondOfDay / 60 % 60);
    result.second = static_cast<int>(secondOfDay % 60);
    return result;
}

void NotificationManager::Start() {
    CancelAll();
    engine::Notifications& notifications = engine::Notifications::Current();
    notifications.RegisterChannel({dailyNotificationChanelID, "Daily Notification Channel",
                                   kChannelDescription, engine::NotificationImportance::Default});
    notifications.RegisterChannel({dailyRewardNotificationChanelID,
                                   "Rewar Coins Notification Channel", kChannelDescription,
                                   engine::NotificationImportance::Default});
}

void NotificationManager::OnApplicationPause(bool paused) {
    if (!paused) {
        return;
    }
    // Must come before the scheduling below, or it would remove the new reminders; it also stops
    // repeated pauses from piling them up.
    CancelAll();
    ScheduleReminder(dailyNotificationTitle, dailyNotificationText, fireTime,
                     dailyNotificationChanelID);
    const int untilReward =
        ServicesManager::Instance()->DailyRewardManager()->TimeRemainsTillNextReward();
    // A reward due in 5 seconds is announced after 30.
    ScheduleReminder(dailyRewardNotificationTitle, dailyRewardNotificationText,
                     std::clamp(untilReward, kMinRewardReminderSeconds, kMaxRewardReminderSeconds),
                     dailyRewardNotificationChanelID);
}

void NotificationManager::CancelAll() {
    engine::Notifications& notifications = engine::Notifications::Current();
    notifications.CancelAllDisplayed();
    notifications.CancelAllScheduled();
}

void NotificationManager::ScheduleReminder(const std::string& title, const std::string& text,
                                           int seconds, const std::string& channelId) {
    engine::Notifications::Current().Schedule(
        {title, text, kIcon, kIcon, AddSeconds(engine::WallClock::Now(), seconds)}, channelId);
}

}  // namespace Tarnwick
