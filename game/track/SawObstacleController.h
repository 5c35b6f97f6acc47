#pragma once

#include "engine/core/FrameTask.h"
#include "game/track/ObstacleController.h"

namespace engine {
class Transform;
}

namespace Tarnwick {

// A saw: a blade that rolls back and forth across the path along a red line, spinning the way
// it rolls. The blade travels on its local x axis between -(horizontalLength - 1) and
// +(horizontalLength - 1); each placement draws its own speed and which end it heads for
// first. The first leg, from wherever the blade stands, lasts 4 / speed seconds, every later
// leg (end to end) 8 / speed, so with horizontalLength 5 the speed is in units per second.
class SawObstacleController : public ObstacleController {
public:
    // Tuning, set by the template.
    float minSawMovementSpeed = 3.0f;
    float maxSawMovementSpeed = 15.0f;
    // Degrees per second.
    float sawRotatingSpeed = 200.0f;
    // Half the width of the saw's track plus 1; also the margin kept from the platform's edges.
    int horizontalLength = 5;
    // The moving, spinning blade; its local x axis runs across the path.
    engine::Transform* sawObjectTrans = nullptr;
    // The line on the ground marking the track; built for horizontalLength 5 and scaled along x.
    engine::Transform* redLineTrans = nullptr;

    // This placement's speed, drawn in the first frame after set-up.
    float MovementSpeed() const { return movementSpeed_; }

    void OnSetup() override;

private:
    engine::FrameTask CRMoveAndRotate();

    float movementSpeed_ = 0.0f;
};

}  // namespace Tarnwick
