/*
 * Adds each frame's share of the turn to the yaw, so the speed doesn't depend on frame rate.
 */
#include "game/player/CameraRotator.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Tarnwick {

void CameraRotator::Update() {
    transform().SetEulerAngles(transform().EulerAngles() +
                               engine::Vec3{0, kDegreesPerSecond, 0} * engine::Time::DeltaTime());
}

}  // namespace Tarnwick
