#pragma once

#include "engine/core/FrameTask.h"
#include "game/track/ObstacleController.h"

namespace engine {
class Transform;
}

namespace Tarnwick {

// A spinner: a part that turns about its own up axis, at a speed and in a direction drawn for
// each placement (in the first frame after set-up).
class SpinnerObstacleController : public ObstacleController {
public:
    // Tuning, set by the template; degrees per second.
    float minRotatingSpeed = 20.0f;
    float maxRotatingSpeed = 150.0f;
    // The turning part.
    engine::Transform* spinnerTrans = nullptr;

    // This placement's speed in degrees per second, and whether it turns left (the positive way
    // about its up axis).
    float RotatingSpeed() const { return rotatingSpeed_; }
    bool IsTurningLeft() const { return isTurningLeft_; }

    void OnSetup() override;

private:
    engine::FrameTask CRRotate();

    float rotatingSpeed_ = 0.0f;
    bool isTurningLeft_ = true;
};

}  // namespace Tarnwick
