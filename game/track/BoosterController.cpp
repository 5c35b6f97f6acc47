/*
 * Holds a gate's amount from OnSetup until UpdateGate, called every frame, either passes it to the
 * player on touch or retires the gate.
 */
#include "game/track/BoosterController.h"

#include <string>

#include "engine/ui/Text.h"
#include "game/track/GateTouch.h"

namespace Tarnwick {

void BoosterController::OnSetup(int amount) {
    boostUpAmount_ = amount;
    if (boostAmountText != nullptr) {
        boostAmountText->SetText("+" + std::to_string(amount));
    }
}

void BoosterController::Update() {
    UpdateGate(*this, playerLayerMask,
               [this](PlayerController& player) { player.HandleCollectBooster(boostUpAmount_); });
}

}  // namespace Tarnwick
