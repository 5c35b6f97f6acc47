#pragma once

#include <memory>
#include <vector>

#include "game/level/LevelConfiguration.h"

namespace engine {
class Material;
}

namespace Tarnwick {

class CameraRootController;

// The in-game camera rig: a root that follows the pencil, with the camera (drawing `background`
// behind the scene) above and behind it as `cameraTrans`.
CameraRootController& AddCameraRig(std::shared_ptr<engine::Material> background);

// Builds the "Ingame" scene's own objects (the long-lived services and views come first, from
// the scene registry): the pools with the track's templates, the camera rig, the player's
// pencil, the rival, the finish, the effects and the in-game manager playing `levels`, the
// level table loaded at start.
void BuildIngameScene(const std::vector<LevelConfiguration>& levels);

}  // namespace Tarnwick
