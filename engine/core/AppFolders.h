#pragma once

#include <filesystem>

namespace engine {

// The app's own folders on the device:
// - Data(): the player's data, kept until the app is removed (the settings store, the pending
//   reminders, shared pictures). Not created here: whatever writes there first creates it.
// - Cache(): files that may survive a restart but that the system may wipe (the screenshot
//   for sharing), created on first use; empty, with one logged line, when it cannot be made.
//
//     const std::filesystem::path store = AppFolders::Current().Data() / "settings.sqlite";
//
// The program sets the folders in force at start (the desktop ones: DesktopAppFolders); tests
// set folders of their own. Asking before any are set is a fault of the set-up and throws.
class AppFolders {
public:
    virtual ~AppFolders() = default;

    virtual std::filesystem::path Data() const = 0;
    virtual std::filesystem::path Cache() const = 0;

    // The folders in force; throws std::logic_error when none are set.
    static const AppFolders& Current();
    // Makes `folders` the folders in force; nullptr clears them. The caller keeps ownership.
    static void SetCurrent(const AppFolders* folders);
};

}  // namespace engine
