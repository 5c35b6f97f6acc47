#pragma once

namespace Tarnwick {

// Builds the "Character" scene's own objects (the long-lived services and views come first,
// from the scene registry): the camera looking across the row of skins, the light, the stage
// the pencils stand on, and the skin carousel.
void BuildCharacterScene();

}  // namespace Tarnwick
