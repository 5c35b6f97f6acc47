#include "engine/platform/AppLifecycle.h"

#include "engine/core/Engine.h"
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
    }
}

}  // namespace engine
