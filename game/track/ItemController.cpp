#include "game/track/ItemController.h"

#include "engine/core/Transform.h"

namespace Tarnwick {

void ItemController::OnSetup() {
    forwardDir_ = transform().Forward();
}

}  // namespace Tarnwick
