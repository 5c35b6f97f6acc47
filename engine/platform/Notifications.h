#pragma once

#include <string>

#include "engine/core/WallClock.h"

namespace engine {

enum class NotificationImportance { Min, Low, Default, High };

// A channel (category) that notifications are posted on; the player can silence each one.
struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    NotificationImportance importance = NotificationImportance::Default;
};

// A local notification, shown at `fireTime` (local wall-clock time) whether or not the app runs.
struct Notification {
    std::string title;
    std::string text;
    std::string smallIcon;  // icon resource names of the app
    std::string largeIcon;
    LocalDateTime fireTime;
};

// The device's local notifications, as a phone offers them: channels, notifications scheduled
// for a time, and cancelling what is shown or still pending. Every call comes from the main
// thread.
//
// The notifications in force are Notifications::Current(): the one set with SetCurrent (tests
// set their own), else the desktop ones kept in the player's data folder
// (DesktopNotifications::ForDataDirectory(); in the browser build the page's,
// WebNotifications::ForDataDirectory()).
class Notifications {
public:
    virtual ~Notifications() = default;

    // Removes the app's notifications that are on display.
    virtual void CancelAllDisplayed() = 0;
    // Drops the app's notifications that have not fired yet.
    virtual void CancelAllScheduled() = 0;
    // Registers a channel, or updates the one with the same id.
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    // Schedules `notification` on the channel `channelId`.
    virtual void Schedule(const Notification& notification, const std::string& channelId) = 0;

    static Notifications& Current();
    // Makes `notifications` the ones in force; nullptr restores the desktop ones. The caller
    // keeps ownership.
    static void SetCurrent(Notifications* notifications);
};

}  // namespace engine
