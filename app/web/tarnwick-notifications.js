// Tarnwick's service worker, for reminders only. Chrome on Android shows a page's notifications
// only through a service worker (ServiceWorkerRegistration.showNotification), so the page
// registers this one (engine/platform/web/WebNotifications.cpp). It handles no fetch: the page
// loads exactly as without it. A tap on a reminder brings the game's tab to the front, or
// opens the game when its tab is gone.
"use strict";

self.addEventListener("install", () => self.skipWaiting());
self.addEventListener("activate", (event) => event.waitUntil(self.clients.claim()));

self.addEventListener("notificationclick", (event) => {
  event.notification.close();
  event.waitUntil(self.clients.matchAll({type: "window", includeUncontrolled: true})
    .then((pages) => {
      for (const page of pages) {
        if ("focus" in page) return page.focus();
      }
      return self.clients.openWindow(new URL("tarnwick.html", self.registration.scope).href);
    }));
});
