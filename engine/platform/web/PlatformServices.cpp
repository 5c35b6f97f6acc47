#include "engine/platform/PlatformServices.h"

#include "engine/platform/web/WebNotifications.h"
#include "engine/platform/web/WebShareSheet.h"
#include "engine/platform/web/WebSystemMemory.h"

// The browser's version of ../PlatformServices.cpp: the page's own reminders and sharing, and
// its memory, which has nothing to give back.

namespace engine {

Notifications& PlatformNotifications() {
    return WebNotifications::ForDataDirectory();
}

ShareSheet& PlatformShareSheet() {
    return WebShareSheet::OfPage();
}

SystemMemory& PlatformSystemMemory() {
    return WebSystemMemory::Instance();
}

}  // namespace engine
