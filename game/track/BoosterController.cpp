#include "game/track/BoosterController.h"

namespace Tarnwick {

void BoosterController::OnSetup(int amount) {
    boostUpAmount_ = amount;
}

}  // namespace Tarnwick
