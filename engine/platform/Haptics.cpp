/*
 * Holds one borrowed pointer that Current() reads afresh on each call, so a replacement takes
 * effect at the next lookup.
 */
#include "engine/platform/Haptics.h"

#include "engine/platform/DesktopHaptics.h"

namespace engine {

namespace {

Haptics*& CurrentHaptics() {
    static Haptics* current = nullptr;
    return current;
}

}  // namespace

Haptics& Haptics::Current() {
    if (Haptics* current = CurrentHaptics()) {
        return *current;
    }
    return DesktopHaptics::Instance();
}

// Clear this before the object set here is destroyed, or Current() returns a dangling reference.
void Haptics::SetCurrent(Haptics* haptics) {
    CurrentHaptics() = haptics;
}

}  // namespace engine
