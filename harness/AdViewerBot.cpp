/*
 * Closes a full-screen ad once its close button has been available for kCloseDelay. Each Update
 * looks up the presenting overlay and adds to closableFor_ while it can be closed; a frame without
 * a closable ad sets the count back to zero.
 */
#include "harness/AdViewerBot.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/AdOverlay.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "harness/BotFinger.h"

namespace Tarnwick {

engine::AdOverlay* AdViewerBot::PresentingOverlay() {
    engine::Engine& running = engine::Engine::Get();
    if (!running.ApplicationPaused()) {
        return nullptr;
    }
    for (engine::GameObject* root : running.Scenes().PersistentScene().Roots()) {
        auto* overlay = root->GetComponent<engine::AdOverlay>();
        if (overlay != nullptr && overlay->IsPresenting()) {
            return overlay;
        }
    }
    return nullptr;
}

void AdViewerBot::Update() {
    engine::AdOverlay* overlay = PresentingOverlay();
    if (overlay == nullptr || !overlay->CanClose()) {
        closableFor_ = 0.0f;
        return;
    }
    // Unscaled time keeps the wait in real seconds, whatever the game's time scale.
    closableFor_ += engine::Time::UnscaledDeltaTime();
    if (closableFor_ < kCloseDelay) {
        return;
    }
    if (auto* rect = overlay->CloseButton().gameObject().GetComponent<engine::RectTransform>()) {
        finger->Tap(*rect);
    }
    // Starting over after the tap spaces repeated presses half a second apart if the ad stays up.
    closableFor_ = 0.0f;
}

}  // namespace Tarnwick
