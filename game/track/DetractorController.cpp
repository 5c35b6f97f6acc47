/*
 * The minus sign exists only on the label: an amount of 3 is drawn as "-3", while
 * HandleCollectDetractor receives 3 when UpdateGate reports a touch.
 */
#include "game/track/DetractorController.h"

#include <string>

#include "engine/ui/Text.h"
#include "game/track/GateTouch.h"

namespace Tarnwick {

void DetractorController::OnSetup(int amount) {
    detractAmount_ = amount;
    if (detractAmountText != nullptr) {
        detractAmountText->SetText("-" + std::to_string(amount));
    }
}

void DetractorController::Update() {
    UpdateGate(*this, playerLayerMask,
               [this](PlayerController& player) { player.HandleCollectDetractor(detractAmount_); });
}

}  // namespace Tarnwick
