#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/WallClock.h"

namespace Tarnwick {

// Brings the player back with two local notifications (engine::Notifications::Current()),
// scheduled each time the app goes to the background: a general reminder `fireTime` seconds
// later, and a reward reminder for when the next daily reward is due (at least 30 seconds and
// at most a day ahead). At start it clears every notification of the app and registers the two
// channels. Nothing calls it; it reacts to the app's start and pause only.
class NotificationManager : public engine::Component {
public:
    static constexpr int kMinRewardReminderSeconds = 30;
    static constexpr int kMaxRewardReminderSeconds = 86400;

    // Settings.
    std::string dailyNotificationTitle = "Hey. What's up !!!";
    std::string dailyNotificationText = "Come back. There are new levels !!!";
    int fireTime = 86400;
    std::string dailyRewardNotificationTitle = "Hey. What's up !!!";
    std::string dailyRewardNotificationText = "Your reward is ready. Claim it now !!!";
    std::string dailyNotificationChanelID = "daily_notification_chanel_id";
    std::string dailyRewardNotificationChanelID = "reward_coins_notification_chanel_id";

    // The local date and time `seconds` after `time`.
    static engine::LocalDateTime AddSeconds(const engine::LocalDateTime& time, int64_t seconds);

protected:
    void Start() override;
    void OnApplicationPause(bool paused) override;

private:
    void CancelAll();
    void ScheduleReminder(const std::string& title, const std::string& text, int seconds,
                          const std::string& channelId);
};

}  // namespace Tarnwick
