#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/level/CornerType.h"

namespace engine {
class MeshRenderer;
class Transform;
}  // namespace engine

namespace Tarnwick {

class TrackBuilder;

// A corner platform: the square where the path turns left (+z to -x) or right (-x to +z). Its
// origin sits on its entry edge. Each frame, until it has seen the player once, it looks for
// the player's colliders in a thin wall across its entry (5 units either side, up to 10 above
// the origin, 0.5 to 1.5 units in) and tells the player to turn; once the player is more than
// 25 units past it (ahead of it along its forward axis) it frees itself, whatever happened.
class CornerPlatformController : public engine::Component {
public:
    // Tuning, set by the template.
    Tarnwick::CornerType cornerType = Tarnwick::CornerType::LEFT_CORNER;
    uint32_t playerLayerMask = 0;
    // The corner's visible square; its object's position is the corner's centre.
    engine::MeshRenderer* meshRenderer = nullptr;
    // The exit: on the exit edge, its forward axis the new direction of the path.
    engine::Transform* nextPlatformPoint = nullptr;

    Tarnwick::CornerType CornerType() const { return cornerType; }
    engine::Vec3 CenterPosition() const;
    // Where the straight platform after the corner goes: half a platform beyond the exit.
    engine::Vec3 NextPlatformPosition(float platformHalfSize) const;
    engine::Vec3 GetForwardDirection() const;
    bool IsPlayerPassed() const { return isPlayerPassed_; }

    // The builder that laid the corner (and knows the player); set before activation.
    void SetTrackBuilder(TrackBuilder* builder) { trackBuilder_ = builder; }

protected:
    void Update() override;

private:
    TrackBuilder* trackBuilder_ = nullptr;
    bool isPlayerPassed_ = false;
};

}  // namespace Tarnwick
