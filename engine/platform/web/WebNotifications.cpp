#include "engine/platform/web/WebNotifications.h"

#include <emscripten.h>

#include <algorithm>

#include "engine/core/AppFolders.h"
#include "engine/platform/web/PersistentFiles.h"

namespace engine {

namespace {

// The browser keeps a timer's delay in a signed 32-bit count of milliseconds (about 24.8
// days); a later notification waits for a later timer.
constexpr int64_t kLongestTimerSeconds = 86400 * 24;

// The page's side lives in Module.tarnwickNotifications: the timer, the notifications on
// display (the page's own, and the service worker's by the id in their data) and whether the
// page has the service worker (app/web/tarnwick-notifications.js). Service workers exist only
// in a secure context (https, or the machine's own address).
EM_JS(void, PageNotificationsStart, (), {
    const state = Module.tarnwickNotifications =
        {timer : null, shown : [], worker : false, workerShown : [], nextId : 1};
    if (typeof Notification == "undefined") {
        return;
    }
    // Counted on from the start (those due at the page's start are shown before it is
    // ready: serviceWorker.ready waits for it), dropped if it cannot be registered.
    if (navigator.serviceWorker) {
        state.worker = true;
        navigator.serviceWorker.register("tarnwick-notifications.js").catch(function(error) {
            state.worker = false;
            console.info("tarnwick: no service worker for reminders: " + error.message);
        });
    }
    if (Notification.permission != "default") {
        return;
    }
    const key = "tarnwick.notifications.asked";
    try {
        if (localStorage.getItem(key)) {
            return;
        }
    } catch (error) {
        // No storage for the page (a private window may refuse it): ask anyway.
    }
    const kinds = [ "touchend", "mousedown", "keydown" ];
    const ask = function() {
        for (const kind of kinds) {
            window.removeEventListener(kind, ask, true);
        }
        try {
            localStorage.setItem(key, "1");
        } catch (error) {
            // Without storage the question comes again on the next visit.
        }
        // The callback form: older Safaris return no promise.
        Notification.requestPermission(
            function(answer) { console.info("tarnwick: notifications " + answer); });
    };
    for (const kind of kinds) {
        window.addEventListener(kind, ask, true);
    }
});

// 1 when the browser showed the notification, 0 when the page cannot show one.
EM_JS(int, PageShowNotification, (const char* title, const char* text, const char* channel), {
    if (typeof Notification == "undefined" || Notification.permission != "granted") {
        return 0;
    }
    const state = Module.tarnwickNotifications;
    // Read now: the program's strings are gone by the time the worker is ready.
    const heading = UTF8ToString(title);
    const options = {body : UTF8ToString(text), tag : UTF8ToString(channel)};
    try {
        state.shown.push(new Notification(heading, options));
        return 1;
    } catch (error) {
        // Chrome on Android has no Notification constructor: its service worker shows them.
        if (!state.worker) {
            console.info("tarnwick: the browser cannot show this notification: " + error.message);
            return 0;
        }
    }
    const id = Date.now() + "-" + state.nextId++;
    state.workerShown.push(id);
    options.data = {tarnwick : id};
    navigator.serviceWorker.ready
        .then(function(worker) { return worker.showNotification(heading, options); })
        .catch(function(error) {
            console.info("tarnwick: the service worker cannot show this notification: " +
                         error.message);
        });
    return 1;
});

// `forget` 0 closes the notifications on display; 1 keeps them on display, unlisted.
EM_JS(void, PageDropShown, (int forget), {
    const state = Module.tarnwickNotifications;
    const ids = state.workerShown;
    if (!forget) {
        for (const shown of state.shown) {
            shown.close();
        }
        if (ids.length > 0) {
            navigator.serviceWorker.ready
                .then(function(worker) { return worker.getNotifications(); })
                .then(function(list) {
                    for (const shown of list) {
                        if (shown.data && ids.includes(shown.data.tarnwick)) {
                            shown.close();
                        }
                    }
                });
        }
    }
    state.shown = [];
    state.workerShown = [];
});

// A negative delay only clears the timer.
EM_JS(void, PageSetTimer, (double milliseconds), {
    const state = Module.tarnwickNotifications;
    clearTimeout(state.timer);
    state.timer = null;
    if (milliseconds >= 0) {
        state.timer = setTimeout(
            function() {
                state.timer = null;
                Module._tarnwick_notifications_due();
            },
            milliseconds);
    }
});

}  // namespace

WebNotifications::PageSide::PageSide() {
    PageNotificationsStart();
}

WebNotifications::WebNotifications(std::filesystem::path folder)
    : kept_(std::move(folder), &WebNotifications::Show) {
    // Those the constructor showed came due while the page was closed: the player has not
    // seen them, so the game's clearing at start leaves them on display (as on the desktop).
    PageDropShown(1);
    ArmTimer();
}

WebNotifications& WebNotifications::ForDataDirectory() {
    static WebNotifications notifications(AppFolders::Current().Data());
    return notifications;
}

void WebNotifications::CancelAllDisplayed() {
    PageDropShown(0);
}

void WebNotifications::CancelAllScheduled() {
    kept_.CancelAllScheduled();
    ArmTimer();
}

void WebNotifications::RegisterChannel(const NotificationChannel& channel) {
    kept_.RegisterChannel(channel);
}

void WebNotifications::Schedule(const Notification& notification, const std::string& channelId) {
    kept_.Schedule(notification, channelId);
    ArmTimer();
}

void WebNotifications::Poll() {
    const std::size_t pending = kept_.Pending().size();
    kept_.Poll();
    if (kept_.Pending().size() != pending) {
        // Shown ones left the file; the page keeps the change only once it is saved, so that
        // a reload does not show them again.
        PersistentFiles::Save();
        ArmTimer();
    }
}

void WebNotifications::Show(const PendingNotification& due) {
    const Notification& n = due.notification;
    if (!PageShowNotification(n.title.c_str(), n.text.c_str(), due.channelId.c_str())) {
        DesktopNotifications::Print(due);
    }
}

void WebNotifications::OnTimer() {
    Poll();
    // A timer that came a moment early finds nothing due and waits again.
    ArmTimer();
}

void WebNotifications::ArmTimer() {
    const std::optional<int64_t> seconds = kept_.SecondsUntilNext(WallClock::Now());
    if (!seconds) {
        PageSetTimer(-1.0);
        return;
    }
    // A moment past the due second, as the wall clock reads in whole seconds.
    PageSetTimer(static_cast<double>(std::min(*seconds, kLongestTimerSeconds)) * 1000.0 + 250.0);
}

}  // namespace engine

// The page's timer calls this when the soonest notification falls due.
extern "C" EMSCRIPTEN_KEEPALIVE void tarnwick_notifications_due() {
    engine::WebNotifications::ForDataDirectory().OnTimer();
}
