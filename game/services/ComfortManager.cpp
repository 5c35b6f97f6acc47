/*
 * Keeps two switches as ints in the key-value store and turns a kind of pulse into a length and
 * strength for the device's haptics. The static calls find the live manager on each use and hand
 * over to its member methods. Those keep no copy of the switches, so a toggle counts from the next
 * question on.
 */
#include "game/services/ComfortManager.h"

#include "engine/platform/Haptics.h"
#include "engine/storage/KeyValueStore.h"
#include "game/services/PlayerPrefsKeys.h"
#include "game/services/ServicesManager.h"

namespace Tarnwick {

namespace {

ComfortManager* LiveComfort() {
    ServicesManager* services = ServicesManager::Instance();
    return services != nullptr ? services->ComfortManager() : nullptr;
}

}  // namespace

ComfortManager::PulseShape ComfortManager::ShapeOf(HapticPulse pulse) {
    switch (pulse) {
        case HapticPulse::Hit:
            return {0.04f, 0.6f};
        case HapticPulse::Died:
            return {0.25f, 1.0f};
        case HapticPulse::Finish:
            return {0.12f, 0.8f};
    }
    // A value outside the cases above gets zero length and zero strength.
    return {0.0f, 0.0f};
}

bool ComfortManager::IsReducedMotionOn() const {
    return engine::KeyValueStore::Current().GetInt(PlayerPrefsKeys::PPK_REDUCED_MOTION, 0) == 1;
}

bool ComfortManager::IsVibrationOn() const {
    return engine::KeyValueStore::Current().GetInt(PlayerPrefsKeys::PPK_VIBRATION, 1) != 0;
}

// Writes the opposite of what the getter reports, so an odd stored number ends up as 0 or 1: a 7
// reads as off here and becomes 1.
void ComfortManager::ToggleReducedMotion() {
    engine::KeyValueStore::Current().SetInt(PlayerPrefsKeys::PPK_REDUCED_MOTION,
                                            IsReducedMotionOn() ? 0 : 1);
}

// Here a stored 7 reads as on, so it becomes 0.
void ComfortManager::ToggleVibration() {
    engine::KeyValueStore::Current().SetInt(PlayerPrefsKeys::PPK_VIBRATION,
                                            IsVibrationOn() ? 0 : 1);
}

void ComfortManager::Vibrate(HapticPulse pulse) {
    if (IsVibrationOn()) {
        const PulseShape shape = ShapeOf(pulse);
        engine::Haptics::Current().Vibrate(shape.seconds, shape.strength);
    }
}

bool ComfortManager::ReducedMotion() {
    const ComfortManager* comfort = LiveComfort();
    return comfort != nullptr && comfort->IsReducedMotionOn();
}

void ComfortManager::PulseHaptics(HapticPulse pulse) {
    if (ComfortManager* comfort = LiveComfort()) {
        comfort->Vibrate(pulse);
    }
}

}  // namespace Tarnwick
