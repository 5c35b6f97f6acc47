#include "game/track/DetractorController.h"

namespace Tarnwick {

void DetractorController::OnSetup(int amount) {
    detractAmount_ = amount;
}

}  // namespace Tarnwick
