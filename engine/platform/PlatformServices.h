#pragma once

namespace engine {

class Notifications;
class ShareSheet;

// The platform's own notifications and share sheet: what Notifications::Current() and
// ShareSheet::Current() return while nothing else was set. Defined once per platform,
// PlatformServices.cpp for the desktop and web/PlatformServices.cpp for the browser.
Notifications& PlatformNotifications();
ShareSheet& PlatformShareSheet();

}  // namespace engine
