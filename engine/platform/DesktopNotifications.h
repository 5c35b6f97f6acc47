#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/platform/Notifications.h"

namespace engine {

// A notification waiting for its time, with the channel it goes on.
struct PendingNotification {
    std::string channelId;
    Notification notification;
};

// Local notifications on the desktop. The channels and the pending notifications live in one
// small file in a folder (kFileName; the player's data folder for the program), so they
// survive the game's exit just as a phone keeps them while the app is closed.
//
// A notification is shown when its time has come: while the game runs, from Poll (called at
// the start of every frame when this is added to the engine as a system), and when the game
// starts (the constructor) for those whose time came while it was closed. Each is shown once
// and then leaves the file. Showing goes to the desktop's notification service over D-Bus
// (the `gdbus` tool, run with an argument vector, no shell) when the session has a bus, and is
// printed to standard output otherwise. Tests pass their own `show` to see what would appear.
class DesktopNotifications : public Notifications, public EngineSystem {
public:
    static constexpr const char* kFileName = "notifications.json";

    // What shows a notification whose time has come.
    using Show = std::function<void(const PendingNotification& due)>;

    // Reads the file in `folder` and shows the notifications already due.
    explicit DesktopNotifications(std::filesystem::path folder, Show show = {});

    // The desktop notifications of the player's data folder, made on first use.
    static DesktopNotifications& ForDataDirectory();

    void CancelAllDisplayed() override;
    void CancelAllScheduled() override;
    void RegisterChannel(const NotificationChannel& channel) override;
    void Schedule(const Notification& notification, const std::string& channelId) override;

    // Shows the notifications whose time has come.
    void Poll();
    void BeginFrame() override { Poll(); }
    // Seconds from `now` to the soonest pending notification's time (0 when one is already
    // due); nothing when none is pending. A platform that can wake itself at a time (the
    // browser's timers) uses it to Poll when the next one falls due.
    std::optional<int64_t> SecondsUntilNext(const LocalDateTime& now) const;

    const std::vector<NotificationChannel>& Channels() const { return channels_; }
    const std::vector<PendingNotification>& Pending() const { return pending_; }
    std::filesystem::path FilePath() const { return folder_ / kFileName; }

    // The pending notifications kept in `folder`, one line each with its fire time, soonest
    // first ("2024-03-08 09:05:12  channel  title: text"), for the program's --notifications
    // option. Reading the list shows nothing and changes nothing.
    static std::string DescribePending(const std::filesystem::path& folder);

    // The line a notification is shown as where nothing better shows it, on standard output:
    // "tarnwick notification [channel] title: text".
    static void Print(const PendingNotification& due);

private:
    void Load();
    void Save() const;
    // Shows what is due and drops it from the file.
    void ShowDue();
    void ShowOnDesktop(const PendingNotification& due);

    std::filesystem::path folder_;
    Show show_;
    std::vector<NotificationChannel> channels_;
    std::vector<PendingNotification> pending_;
    std::vector<uint32_t> displayed_;  // desktop ids of those shown while the game runs
};

}  // namespace engine
