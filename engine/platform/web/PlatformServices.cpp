#include "engine/platform/PlatformServices.h"

#include "engine/platform/web/WebNotifications.h"
#include "engine/platform/web/WebShareSheet.h"

// The browser's version of ../PlatformServices.cpp: the page's own reminders and sharing.

namespace engine {

Notifications& PlatformNotifications() {
    return WebNotifications::ForDataDirectory();
}

ShareSheet& PlatformShareSheet() {
    return WebShareSheet::OfPage();
}

}  // namespace engine
