#pragma once

#include "engine/core/Component.h"
#include "engine/core/FrameTask.h"

namespace engine {
class Rigidbody;
}

namespace Tarnwick {

// The piece of body thrown off when the pencil loses a segment. One physics step after it is
// started, its body turns dynamic and is kicked up and across the path to a random side
// (normalize(side + 2 up) x kPopImpulse), spinning; kLifeTime later it is stopped and hands
// itself back to the effect manager's pool. It stays dynamic in the pool.
class PencilBodyPopper : public engine::Component {
public:
    // Set by the template: the piece's body, kinematic until the first pop.
    engine::Rigidbody* bodyRigidbody = nullptr;

    static constexpr float kPopImpulse = 10.0f;
    static constexpr float kSpinImpulse = 15.0f;
    static constexpr float kLifeTime = 2.0f;

    // Detaches the piece from any parent and throws it at the next physics step.
    void ForcePopOut();

private:
    engine::FrameTask CRForcePopOut();
};

}  // namespace Tarnwick
