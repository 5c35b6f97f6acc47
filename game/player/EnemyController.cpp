/*
 * Plays the rival's part at the finish. OnSetup fixes the spot and the body's length, and
 * StartDrawing then runs a task that turns the root, slides the model and shortens the body each
 * frame. The body's scale is the loop's own counter, so OnSetup has to come first. The task ends
 * early, with isDoneDrawing_ still false, if the player finishes first.
 */
#include "game/player/EnemyController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/TrailRenderer.h"
#include "game/level/IngameManager.h"
#include "game/player/PlayerController.h"

namespace Tarnwick {

namespace {

const engine::Vec3 kJumpImpulse{0, 10, 0};
const engine::Vec3 kTumbleTorque{15, 0, 0};

}  // namespace

void EnemyController::OnSetup(int length) {
    length_ = length;
    isDoneDrawing_ = false;
    if (trailRenderer != nullptr) {
        trailRenderer->Clear();
        if (IngameManager* manager = IngameManager::Instance()) {
            trailRenderer->startColor = manager->GetDrawColor();
            trailRenderer->endColor = manager->GetDrawColor();
        }
    }
    if (modelRigidBody != nullptr) {
        modelRigidBody->SetKinematic(true);
    }
    // The root must already stand in its final place, because the drawing turns about this point.
    originalPoint_ = transform().Position();
    if (pencilBodyTrans != nullptr) {
        pencilBodyTrans->SetLocalScale({1.0f, static_cast<float>(length), 1.0f});
        pencilBodyTrans->gameObject().SetActive(true);
    }
}

void EnemyController::StartDrawing() {
    if (pencilBodyTrans != nullptr) {
        pencilBodyTrans->gameObject().SetActive(true);
    }
    StartTask(CRDrawing());
}

float EnemyController::BodyLength() const {
    return pencilBodyTrans != nullptr ? pencilBodyTrans->LocalScale().y : 0.0f;
}

engine::FrameTask EnemyController::CRDrawing() {
    while (BodyLength() > 0.0f) {
        const float dt = engine::Time::DeltaTime();
        // The root stands on this point, so it turns on the spot; the model's changing local z
        // makes the line a spiral.
        transform().RotateAround(originalPoint_, -transform().Up(),
                                 PlayerController::kDrawingTurnSpeed * dt);
        if (modelsTrans != nullptr) {
            const engine::Vec3 local = modelsTrans->LocalPosition();
            modelsTrans->SetLocalPosition(
                {local.x, local.y, PlayerController::DrawingRadiusAfter(local.z, dt)});
        }
        // No null test is needed: without a body BodyLength() returns 0 and the loop is not
        // entered.
        const engine::Vec3 scale = pencilBodyTrans->LocalScale();
        pencilBodyTrans->SetLocalScale(
            {scale.x, scale.y - PlayerController::kDrawingBurnRate * dt, scale.z});
        co_await engine::NextFrame();
        // Tested before the loop looks at the length again, so if both pencils run out in the same
        // frame the rival stops here and doesn't jump.
        if (PlayerController* player = PlayerController::Instance();
            player != nullptr && player->IsDoneDrawing()) {
            co_return;
        }
    }
    isDoneDrawing_ = true;
    if (pencilBodyTrans != nullptr) {
        pencilBodyTrans->gameObject().SetActive(false);
    }
    if (trailRenderer != nullptr) {
        // Hung on the root, the line no longer follows the model when it jumps.
        trailRenderer->transform().SetParent(&transform());
    }
    if (modelRigidBody == nullptr) {
        co_return;
    }
    modelRigidBody->SetKinematic(false);
    // Forces don't move a kinematic body, so the impulses wait for a fixed step after the switch.
    co_await engine::WaitFixedStep();
    modelRigidBody->AddForce(kJumpImpulse, engine::Rigidbody::ForceMode::Impulse);
    modelRigidBody->AddTorque(kTumbleTorque, engine::Rigidbody::ForceMode::Impulse);
}

}  // namespace Tarnwick
