#include "engine/platform/AppLifecycle.h"

#include "engine/core/Engine.h"
#include "engine/platform/SystemMemory.h"
#include "engine/storage/KeyValueStore.h"

namespace engine {

void AppLifecycle::SetFocusLost(bool lost) {
    focusLost_ = lost;
    Update();
}

void AppLifecycle::SetMinimised(bool minimised) {
    minimised_ = minimised;
    Update();
}

void AppLifecycle::SetSentToBackground(bool sent) {
    sentToBackground_ = sent;
    Update();
}

void AppLifecycle::Quit() {
    ended_ = true;
    Update();
    Engine::Get().Quit();
}

void AppLifecycle::Terminating() {
    Quit();
    // Writes made since the app went to the background would wait for a frame that never comes.
    KeyValueStore::Current().Flush();
}

void AppLifecycle::LowMemory() {
    Engine::Get().LowMemory();
    SystemMemory::Current().ReturnFreePages();
}

bool AppLifecycle::InBackground() const {
    return focusLost_ || minimised_ || sentToBackground_ || ended_;
}

void AppLifecycle::Update() {
    const bool background = InBackground();
    if (background == paused_) {
        return;
    }
    paused_ = background;
    Engine::Get().SetApplicationPaused(background);
    if (background) {
        // No frames run in the background, so the store's own end-of-frame save would wait
        // for the return; a phone may end the app before that.
        KeyValueStore::Current().Flush();
        // A phone ends the apps in the background that hold the most memory first; a session
        // that ends gives all of it back anyway.
        if (!ended_) {
            SystemMemory::Current().ReturnFreePages();
        }
    }
}

}  // namespace engine
