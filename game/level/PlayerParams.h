#pragma once

namespace Tarnwick {

// The player's speeds for one level, drawn once when the level starts.
class PlayerParams {
public:
    // The top forward speed the pencil accelerates to.
    float PlayerMovementSpeed() const { return playerMovementSpeed_; }
    // The sideways steering speed.
    float PlayerSteeringSpeed() const { return playerSteeringSpeed_; }

    void SetPlayerMovementSpeed(float speed) { playerMovementSpeed_ = speed; }
    void SetPlayerSteeringSpeed(float speed) { playerSteeringSpeed_ = speed; }

private:
    float playerMovementSpeed_ = 0.0f;
    float playerSteeringSpeed_ = 0.0f;
};

}  // namespace Tarnwick
