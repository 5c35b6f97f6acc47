#pragma once

namespace engine {

class Notifications;
class ShareSheet;
class SystemMemory;

// The platform's own notifications, share sheet and memory: what Notifications::Current(),
// ShareSheet::Current() and SystemMemory::Current() return while nothing else was set. Defined once
// per platform, PlatformServices.cpp for the desktop and web/PlatformServices.cpp for the browser.
Notifications& PlatformNotifications();
ShareSheet& PlatformShareSheet();
SystemMemory& PlatformSystemMemory();

}  // namespace engine
