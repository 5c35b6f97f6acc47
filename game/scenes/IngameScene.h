#pragma once

#include <vector>

#include "game/level/LevelConfiguration.h"

namespace Tarnwick {

// Builds the "Ingame" scene's own objects (the long-lived services and views come first, from
// the scene registry): the pools with the track's templates, the camera rig, the player's
// pencil, the rival, the finish, the effects and the in-game manager playing `levels`, the
// level table loaded at start.
void BuildIngameScene(const std::vector<LevelConfiguration>& levels);

}  // namespace Tarnwick
