#pragma once

namespace Tarnwick {

// The states of the player's pencil over a level.
enum class PlayerState : int {
    Player_Prepare,
    Player_Living,
    Player_Died,
    Player_CompletedLevel,
};

}  // namespace Tarnwick
