/*
 * Builds the headless world the service tests run in. The constructor points the engine's current
 * store, notifications and share sheet at the fixture's own members and registers a scene under
 * kScene; StartServices then loads that scene and steps once. The destructor unloads the scenes
 * before it clears those pointers, so components are destroyed while the members they may use are
 * still set.
 */
#include "tests/game/services/ServicesFixture.h"

#include <unistd.h>

#include <atomic>

#include "engine/core/Engine.h"
#include "engine/platform/Notifications.h"
#include "engine/platform/ShareSheet.h"
#include "engine/storage/KeyValueStore.h"

namespace Tarnwick {

ScratchFolder::ScratchFolder() {
    static std::atomic<int> next{0};
    // The process id keeps parallel test runs apart, and the counter keeps folders within one run
    // apart.
    path_ = std::filesystem::temp_directory_path() /
            ("tarnwick-services-" + std::to_string(getpid()) + "-" + std::to_string(next++));
    // Process ids are reused, so a folder of the same name may remain from an earlier run.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

ScratchFolder::~ScratchFolder() {
    // The overload taking an error code keeps a failed removal from throwing out of the
    // destructor.
    std::error_code error;
    std::filesystem::remove_all(path_, error);
}

ServicesFixture::ServicesFixture() : shareSheet_(scratch_.Path() / "share") {
    engine::KeyValueStore::SetCurrent(&store_);
    notifications_ = std::make_unique<engine::DesktopNotifications>(
        scratch_.Path() / "data",
        [this](const engine::PendingNotification& due) { shownNotifications_.push_back(due); });
    engine::Notifications::SetCurrent(notifications_.get());
    engine::ShareSheet::SetCurrent(&shareSheet_);
    harness_.GetEngine().AddSystem(audio_);
    harness_.RegisterScene(kScene, [] { engine::Instantiate(ServicesTemplate(Settings())); });
}

ServicesFixture::~ServicesFixture() {
    harness_.GetEngine().Scenes().UnloadAll();
    engine::WallClock::SetForTesting(std::nullopt);
    engine::Notifications::SetCurrent(nullptr);
    engine::ShareSheet::SetCurrent(nullptr);
    engine::KeyValueStore::SetCurrent(nullptr);
}

const ServicesSettings& ServicesFixture::Settings() {
    static const ServicesSettings settings = ServicesSettings::Load();
    return settings;
}

void ServicesFixture::StartServices() {
    harness_.LoadScene(kScene);
    harness_.Step();
}

std::vector<std::string> ServicesFixture::OneShots() {
    std::vector<std::string> names;
    for (const engine::AudioCall& call : Recorder().CallsOf(engine::AudioAction::PlayOneShot)) {
        names.push_back(call.clip);
    }
    return names;
}

}  // namespace Tarnwick
