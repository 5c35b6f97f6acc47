#include "game/track/BoosterController.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/level/PassedTest.h"
#include "game/player/PlayerController.h"
#include "game/track/GateTouch.h"

namespace Tarnwick {

void BoosterController::OnSetup(int amount) {
    boostUpAmount_ = amount;
    if (boostAmountText != nullptr) {
        boostAmountText->SetText("+" + std::to_string(amount));
    }
}

void BoosterController::Update() {
    PlayerController* player = PlayerController::Instance();
    if (IsGateTouched(transform().Position(), playerLayerMask)) {
        if (player) {
            player->HandleCollectBooster(boostUpAmount_);
        }
        gameObject().SetActive(false);
        return;
    }
    if (player && IsPassed(transform().Position(), transform().Forward(),
                           player->transform().Position(), kPiecePassedDistance)) {
        gameObject().SetActive(false);
    }
}

}  // namespace Tarnwick
