/*
 * A single borrowed pointer overrides the platform's notifications, and null means no override, so
 * Current() always has something to return.
 */
#include "engine/platform/Notifications.h"

#include "engine/platform/PlatformServices.h"

namespace engine {

namespace {

// Returns the pointer by reference, so SetCurrent writes the very slot Current() reads.
Notifications*& CurrentNotifications() {
    static Notifications* current = nullptr;
    return current;
}

}  // namespace

Notifications& Notifications::Current() {
    if (Notifications* current = CurrentNotifications()) {
        return *current;
    }
    return PlatformNotifications();
}

void Notifications::SetCurrent(Notifications* notifications) {
    CurrentNotifications() = notifications;
}

}  // namespace engine
