#pragma once

namespace Tarnwick {

// Builds the "Ingame" scene's own objects (the long-lived services and views come first, from
// the scene registry): the pools with the track's templates, the camera rig, the player's
// pencil, the rival, the finish, the effects and the in-game manager with the level table.
void BuildIngameScene();

}  // namespace Tarnwick
