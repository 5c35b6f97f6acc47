#pragma once

namespace engine {

// The device's vibration motor: short pulses that answer what happens in the game (a hit, a
// death, a finish). Calls come from the main thread; a device without a motor ignores them.
//
// The haptics in force are Haptics::Current(): the one set with SetCurrent (tests set their
// own), else the desktop ones (DesktopHaptics::Instance()). A phone build sets its own: on
// Android the system's Vibrator (VibrationEffect.createOneShot through JNI), or SDL's
// SDL_HapticRumblePlay where SDL opens the phone's motor as a haptic device.
class Haptics {
public:
    virtual ~Haptics() = default;

    // One pulse of `seconds` at `strength` (0 = none, 1 = the motor's strongest); a pulse that
    // comes while another runs replaces it.
    virtual void Vibrate(float seconds, float strength) = 0;

    static Haptics& Current();
    // nullptr restores the desktop haptics. The caller keeps ownership.
    static void SetCurrent(Haptics* haptics);
};

}  // namespace engine
