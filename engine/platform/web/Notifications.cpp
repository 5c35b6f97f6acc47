#include "engine/platform/Notifications.h"

#include "engine/platform/web/WebNotifications.h"

// The browser's version of ../Notifications.cpp: the notifications in force by default are the
// page's (WebNotifications).

namespace engine {

namespace {

Notifications*& CurrentNotifications() {
    static Notifications* current = nullptr;
    return current;
}

}  // namespace

Notifications& Notifications::Current() {
    if (Notifications* current = CurrentNotifications()) {
        return *current;
    }
    return WebNotifications::ForDataDirectory();
}

void Notifications::SetCurrent(Notifications* notifications) {
    CurrentNotifications() = notifications;
}

}  // namespace engine
