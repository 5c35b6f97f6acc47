#pragma once

#include "engine/core/Component.h"
#include "game/ui/ViewType.h"

namespace Tarnwick {

// Shows one view when its scene starts: the stand-in for a scene whose own manager (the
// in-game manager, the character manager) is not part of the game yet.
class ShowViewOnStart : public engine::Component {
public:
    ViewType viewType = ViewType::HOME_VIEW;

protected:
    void Start() override;
};

}  // namespace Tarnwick
