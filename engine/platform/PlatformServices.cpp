#include "engine/platform/PlatformServices.h"

#include "engine/platform/DesktopNotifications.h"
#include "engine/platform/DesktopShareSheet.h"
#include "engine/platform/DesktopSystemMemory.h"

namespace engine {

Notifications& PlatformNotifications() {
    return DesktopNotifications::ForDataDirectory();
}

ShareSheet& PlatformShareSheet() {
    return DesktopShareSheet::ForDataDirectory();
}

SystemMemory& PlatformSystemMemory() {
    return DesktopSystemMemory::Instance();
}

}  // namespace engine
