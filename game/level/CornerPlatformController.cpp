/*
 * Answers where the path goes on after a corner and, each frame, runs the corner's two tests
 * against the runner it gets through its builder; without a runner neither test runs. The entry
 * probe comes first and reports the corner once. The passed test then clears the flag and puts the
 * object away, inactive and without a parent, so a corner activated again probes afresh.
 */
#include "game/level/CornerPlatformController.h"

#include <array>

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "game/level/PassedTest.h"
#include "game/level/TrackBuilder.h"
#include "game/level/TrackRunner.h"

namespace Tarnwick {

using engine::Vec3;

namespace {

// The entry wall: centred 1 unit in and 5 up, 5 either side, 5 up and down, 0.5 along.
constexpr float kWallDepth = 1.0f;
constexpr float kWallHeight = 5.0f;
const Vec3 kWallHalfExtents{5.0f, 5.0f, 0.5f};

}  // namespace

Vec3 CornerPlatformController::CenterPosition() const {
    return meshRenderer->transform().Position();
}

Vec3 CornerPlatformController::NextPlatformPosition(float platformHalfSize) const {
    return nextPlatformPoint->Position() + nextPlatformPoint->Forward() * platformHalfSize;
}

Vec3 CornerPlatformController::GetForwardDirection() const {
    return nextPlatformPoint->Forward();
}

void CornerPlatformController::Update() {
    TrackRunner* runner = trackBuilder_ ? trackBuilder_->Runner() : nullptr;
    if (!runner) {
        return;
    }
    const engine::Transform& placement = transform();
    if (!isPlayerPassed_) {
        const Vec3 centre =
            placement.Position() + placement.Forward() * kWallDepth + placement.Up() * kWallHeight;
        // One slot is enough: only the number of hits matters, not which collider was found.
        std::array<engine::Collider*, 1> hit{};
        if (engine::Physics::OverlapBoxNonAlloc(centre, kWallHalfExtents, hit, placement.Rotation(),
                                                playerLayerMask) > 0) {
            // Set before the call, so IsPlayerPassed() already answers true while the runner
            // handles the corner.
            isPlayerPassed_ = true;
            runner->OnCollideCornerPlatform(*this);
        }
    }
    if (IsPassed(placement.Position(), placement.Forward(), runner->RunnerPosition(),
                 kPlatformPassedDistance)) {
        isPlayerPassed_ = false;
        transform().SetParent(nullptr);
        gameObject().SetActive(false);
    }
}

}  // namespace Tarnwick
