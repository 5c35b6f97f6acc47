#pragma once

#include "engine/core/Math.h"
#include "game/track/ObstacleController.h"

namespace engine {
class Transform;
}

namespace Tarnwick {

// A swinger: a pendulum that swings about its local z axis, from the rotation it had at set-up
// to either side by up to 2 x atan(swingingFactor) (about 53 degrees for 0.5). Every swinger
// runs on the game's one scaled clock, so two of equal speed swing in step, or in mirror image
// when their directions differ.
//
// The swing takes the place of the recycling check: a swinger stays active until the scene
// ends, so every placement takes a new clone from the pool.
class SwingerObstacleController : public ObstacleController {
public:
    // Tuning, set by the template; swing frequencies in radians per second.
    float minSwingingSpeed = 1.0f;
    float maxSwingingSpeed = 3.0f;
    // The swing's amplitude.
    float swingingFactor = 0.5f;
    // The swinging part; it turns about its own z axis.
    engine::Transform* swingerTrans = nullptr;
    // The gantry the pendulum hangs from, if any: set-up leaves it spanning the platform where
    // the swinger was placed, wherever across the path the pendulum itself moves.
    engine::Transform* frameTrans = nullptr;

    // This placement's values, drawn at set-up.
    const engine::Quat& StartQuaternion() const { return startQuaternion_; }
    float SwingingSpeed() const { return swingingSpeed_; }
    // +1 or -1.
    float Direction() const { return direction_; }

    void OnSetup() override;

protected:
    // The swing.
    void Update() override;

private:
    engine::Quat startQuaternion_ = engine::kQuatIdentity;
    float swingingSpeed_ = 0.0f;
    float direction_ = 1.0f;
};

}  // namespace Tarnwick
