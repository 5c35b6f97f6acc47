#pragma once

#include <vector>

namespace Tarnwick {

class EnemyController;
class LevelConfiguration;
class PlayerController;

// The player's pencil of the "Ingame" scene: the model in the selected skin with its body of
// segments (none until the run starts), the shield bubble, the line it draws, its trigger on
// the player layer, and the model's physics body and hull for the tumble when it dies.
PlayerController& AddPlayerPencil();

// The rival pencil that waits beyond the finish, in its own colour, with its body, line and
// physics body; inactive until the finish is placed. Its body makes ahead the segments of the
// longest rival that `levels` can give, so none is made at the finish.
EnemyController& AddRival(const std::vector<LevelConfiguration>& levels);

}  // namespace Tarnwick
