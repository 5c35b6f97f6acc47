#include "game/track/SwingerObstacleController.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Tarnwick {

// The pendulum stays this far from the platform's edges.
constexpr float kSwingerMargin = 1.0f;

void SwingerObstacleController::OnSetup() {
    const engine::Vec3 placed = transform().Position();
    MoveToRandomPositionAcrossPath(kSwingerMargin);
    if (frameTrans != nullptr) {
        frameTrans->SetPosition(placed);
    }
    direction_ = engine::Random::Value() <= 0.5f ? 1.0f : -1.0f;
    startQuaternion_ = swingerTrans->LocalRotation();
    swingingSpeed_ = engine::Random::RandomRange(minSwingingSpeed, maxSwingingSpeed);
}

void SwingerObstacleController::Update() {
    // Adding to the z part of the start rotation and normalising tilts it about z by
    // 2 x atan of what was added, when the start is upright.
    const float swing =
        direction_ * swingingFactor * std::sin(engine::Time::TimeSinceStart() * swingingSpeed_);
    engine::Quat rotation = startQuaternion_;
    rotation.z += swing;
    swingerTrans->SetLocalRotation(glm::normalize(rotation));
}

}  // namespace Tarnwick
