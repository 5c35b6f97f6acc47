#include "game/track/PencilBodyPopper.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/player/PlayerController.h"

namespace Tarnwick {

using engine::Vec3;

void PencilBodyPopper::ForcePopOut() {
    transform().SetParent(nullptr);
    StartTask(CRForcePopOut());
}

engine::FrameTask PencilBodyPopper::CRForcePopOut() {
    co_await engine::WaitFixedStep();
    bodyRigidbody->SetKinematic(false);
    // Across the path: the piece is unturned, so its right is world +x on a +z straight and its
    // forward is world +z on a -x straight.
    const PlayerController* player = PlayerController::Instance();
    const Vec3 path = player ? player->CurrentForwardDir() : engine::kVec3Forward;
    Vec3 side = engine::Approximately(path, engine::kVec3Forward) ? transform().Right()
                                                                  : transform().Forward();
    if (engine::Random::Value() > 0.5f) {
        side = -side;
    }
    using Mode = engine::Rigidbody::ForceMode;
    bodyRigidbody->AddForce(engine::Normalize(side + Vec3(0, 2, 0)) * kPopImpulse, Mode::Impulse);
    bodyRigidbody->AddTorque({0, 0, kSpinImpulse}, Mode::Impulse);
    co_await engine::WaitSeconds(kLifeTime);
    bodyRigidbody->SetVelocity(Vec3(0.0f));
    gameObject().SetActive(false);
}

}  // namespace Tarnwick
