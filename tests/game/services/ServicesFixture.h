#pragma once

// The services as every scene carries them, in a headless engine: the real services template
// with the real content, an in-memory store, the recording audio backend, a wall clock the test
// sets, and the app's folders, desktop notifications and a share sheet kept in a scratch folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Harness.h"
#include "engine/core/Template.h"
#include "engine/core/WallClock.h"
#include "engine/platform/DesktopNotifications.h"
#include "engine/platform/DesktopShareSheet.h"
#include "engine/storage/MemoryStore.h"
#include "game/scenes/ServicesSettings.h"
#include "game/scenes/ServicesTemplate.h"
#include "game/services/ServicesManager.h"
#include "tests/support/ScratchAppFolders.h"

namespace Tarnwick {

// A folder of its own for one test, removed afterwards.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

class ServicesFixture : public ::testing::Test {
protected:
    static constexpr const char* kScene = "Services Test";

    ServicesFixture();
    ~ServicesFixture() override;

    // The settings loaded once from content/ and assets/.
    static const ServicesSettings& Settings();

    // Loads a scene holding one copy of the services template, and runs the first frame.
    void StartServices();

    ServicesManager& Services() { return *ServicesManager::Instance(); }
    engine::RecordingAudioBackend& Recorder() { return *audio_.Recorder(); }
    // The clip names played as one-shots since the last Clear.
    std::vector<std::string> OneShots();

    void SetClock(const engine::LocalDateTime& time) { engine::WallClock::SetForTesting(time); }

    engine::MemoryStore store_;
    ScratchFolder scratch_;
    // The screenshot lives in the cache folder: keep it in the scratch folder.
    testing_support::ScratchAppFolders folders_{scratch_.Path()};
    std::vector<engine::PendingNotification> shownNotifications_;
    std::unique_ptr<engine::DesktopNotifications> notifications_;
    engine::DesktopShareSheet shareSheet_;
    engine::AudioSystem audio_;
    engine::Harness harness_;
};

}  // namespace Tarnwick
