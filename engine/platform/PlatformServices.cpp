/*
 * Binds the platform-neutral accessors to the desktop classes, so their callers need not include a
 * desktop header.
 */
#include "engine/platform/PlatformServices.h"

#include "engine/platform/DesktopNotifications.h"
#include "engine/platform/DesktopShareSheet.h"

namespace engine {

Notifications& PlatformNotifications() {
    return DesktopNotifications::ForDataDirectory();
}

ShareSheet& PlatformShareSheet() {
    return DesktopShareSheet::ForDataDirectory();
}

}  // namespace engine
