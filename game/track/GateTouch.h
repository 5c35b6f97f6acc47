#pragma once

#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "game/level/PassedTest.h"
#include "game/player/PlayerController.h"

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

// A gate's frame, the same for boosters and detractors: touched by the pencil, it hands its
// amount over through `handOver(player)` and frees itself; otherwise it frees itself once the
// pencil is more than kPiecePassedDistance past it, whatever the pencil's state.
template <class HandOver>
void UpdateGate(engine::Component& gate, uint32_t playerLayerMask, HandOver handOver) {
    PlayerController* player = PlayerController::Instance();
    const engine::Vec3 position = gate.transform().Position();
    if (IsGateTouched(position, playerLayerMask)) {
        if (player) {
            handOver(*player);
        }
        gate.gameObject().SetActive(false);
        return;
    }
    if (player && IsPassed(position, gate.transform().Forward(), player->transform().Position(),
                           kPiecePassedDistance)) {
        gate.gameObject().SetActive(false);
    }
}

}  // namespace Tarnwick
