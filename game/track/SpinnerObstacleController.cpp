/*
 * Places the spinner across the path and starts a task that draws its speed and direction once,
 * then turns it each frame.
 */
#include "game/track/SpinnerObstacleController.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Tarnwick {

// The turning part stays this far from the platform's edges.
constexpr float kSpinnerMargin = 1.0f;

void SpinnerObstacleController::OnSetup() {
    MoveToRandomPositionAcrossPath(kSpinnerMargin);
    StartTask(CRRotate());
}

engine::FrameTask SpinnerObstacleController::CRRotate() {
    co_await engine::NextFrame();
    rotatingSpeed_ = engine::Random::RandomRange(minRotatingSpeed, maxRotatingSpeed);
    isTurningLeft_ = engine::Random::Value() <= 0.5f;
    const float direction = isTurningLeft_ ? 1.0f : -1.0f;
    while (true) {
        // Scaled by the frame's time: at 90 degrees per second, a 0.02 s frame turns it 1.8
        // degrees.
        const float angle = direction * rotatingSpeed_ * engine::Time::DeltaTime();
        // Multiplying on the right turns the part about its own up axis, even when it is tilted.
        spinnerTrans->SetLocalRotation(spinnerTrans->LocalRotation() *
                                       engine::AngleAxis(angle, engine::kVec3Up));
        co_await engine::NextFrame();
    }
}

}  // namespace Tarnwick
