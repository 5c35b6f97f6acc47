#pragma once

#include <array>
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/physics/Physics.h"

namespace Tarnwick {

// A gate acts when the pencil's colliders come this close to the gate's origin.
inline constexpr float kGateTouchRadius = 1.0f;

// The gates' touch test: any collider on `playerLayerMask` within kGateTouchRadius of the
// gate's origin.
inline bool IsGateTouched(const engine::Vec3& gatePosition, uint32_t playerLayerMask) {
    std::array<engine::Collider*, 1> hit{};
    return engine::Physics::OverlapSphereNonAlloc(gatePosition, kGateTouchRadius, hit,
                                                  playerLayerMask) > 0;
}

}  // namespace Tarnwick
