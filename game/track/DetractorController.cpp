#include "game/track/DetractorController.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/level/PassedTest.h"
#include "game/player/PlayerController.h"
#include "game/track/GateTouch.h"

namespace Tarnwick {

void DetractorController::OnSetup(int amount) {
    detractAmount_ = amount;
    if (detractAmountText != nullptr) {
        detractAmountText->SetText("-" + std::to_string(amount));
    }
}

void DetractorController::Update() {
    PlayerController* player = PlayerController::Instance();
    if (IsGateTouched(transform().Position(), playerLayerMask)) {
        if (player) {
            player->HandleCollectDetractor(detractAmount_);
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
