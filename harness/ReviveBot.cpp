/*
 * Each frame checks that the revive screen is up, advances a clock of unscaled time and taps once
 * the clock reaches the next press time. Leaving the screen resets both, so every showing starts
 * afresh, while an ad overlay just holds the clock still.
 */
#include "harness/ReviveBot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/ReviveViewController.h"
#include "game/ui/ViewManager.h"
#include "harness/AdViewerBot.h"
#include "harness/BotFinger.h"

namespace Tarnwick {

void ReviveBot::Update() {
    ViewManager* views = ViewManager::Instance();
    ReviveViewController* view = views != nullptr ? views->ReviveViewController() : nullptr;
    if (view == nullptr || views->ActiveViewType() != ViewType::REVIVE_VIEW ||
        !view->gameObject().ActiveInHierarchy() || view->reviveButtonTrans == nullptr) {
        shownFor_ = 0.0f;
        nextPressAt_ = kReactionTime;
        return;
    }
    if (AdViewerBot::PresentingOverlay() != nullptr) {
        return;
    }
    shownFor_ += engine::Time::UnscaledDeltaTime();
    if (shownFor_ < nextPressAt_) {
        return;
    }
    // Both times run on one clock: a first press at 0.8 s puts the next at about 2.3 s.
    nextPressAt_ = shownFor_ + kRetryTime;
    if (!declines) {
        finger->Tap(*view->reviveButtonTrans);
    } else if (engine::Transform* close = view->transform().Find("Close Button")) {
        if (auto* rect = close->gameObject().GetComponent<engine::RectTransform>()) {
            finger->Tap(*rect);
        }
    }
}

}  // namespace Tarnwick
