#pragma once

#include <filesystem>

#include "engine/core/EngineSystem.h"
#include "engine/platform/DesktopNotifications.h"

namespace engine {

// Local notifications in the browser. The channels and pending notifications are kept as on
// the desktop (DesktopNotifications: one file in the player's data folder, which the page keeps
// in IndexedDB), so what was scheduled survives a reload; what differs is how one is shown and
// when the page looks.
//
// Showing: where the page offers the Web Notifications API and the player allowed it, a due
// notification is a `new Notification(title, {body: text})` of the browser, or, where a page
// may not make one (Chrome on Android), the same shown by the page's service worker
// (app/web/tarnwick-notifications.js, ServiceWorkerRegistration.showNotification). Otherwise
// (no API, as in a page served over plain http from another machine; permission refused or
// not given yet) it is the desktop's line on the console.
//
// Asking: browsers put the permission question only from a user gesture, so the page asks on
// the player's first tap, click or key (the nearest a page comes to a phone app asking at its
// first start), once per browser: a player who dismissed the question is not asked again.
//
// Timing: besides the check at every frame, the page keeps one browser timer for the soonest
// pending notification, so it shows while the page is open but hidden (another tab in front),
// when no frames run. A closed page shows nothing: its timer goes with it, and waking a
// service worker at a time would take a push server; what came due meanwhile shows when the
// page opens again, as on the desktop.
class WebNotifications : public Notifications, public EngineSystem {
public:
    explicit WebNotifications(std::filesystem::path folder);

    // The notifications of the player's data folder, made on first use.
    static WebNotifications& ForDataDirectory();

    void CancelAllDisplayed() override;
    void CancelAllScheduled() override;
    void RegisterChannel(const NotificationChannel& channel) override;
    void Schedule(const Notification& notification, const std::string& channelId) override;

    // Shows what is due (every frame), and sets the timer for the next when something showed.
    void Poll();
    void BeginFrame() override { Poll(); }
    // The page's timer: Poll, then the timer for the next in any case.
    void OnTimer();

private:
    static void Show(const PendingNotification& due);
    void ArmTimer();

    // The page's side (its timer and the notifications on display), made before kept_, whose
    // constructor may show notifications already.
    struct PageSide {
        PageSide();
    };

    PageSide page_;
    DesktopNotifications kept_;
};

}  // namespace engine
