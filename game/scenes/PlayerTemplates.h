#pragma once

namespace engine {
class GameObject;
}

namespace Tarnwick {

class PlayerController;

// The player's pencil of the "Ingame" scene: the model in the selected skin, the body segments,
// the shield, the line it draws, its colliders and physics body.
PlayerController& AddPlayerPencil();

// The rival pencil that waits beyond the finish; inactive until the finish is placed.
engine::GameObject& AddRival();

}  // namespace Tarnwick
