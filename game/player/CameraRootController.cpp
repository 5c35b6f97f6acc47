#include "game/player/CameraRootController.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/player/PlayerController.h"

namespace Tarnwick {

void CameraRootController::UpdateRotation(CornerType cornerType) {
    StartTask(CRUpdateRotation(cornerType));
}

void CameraRootController::PanOut() {
    StartTask(CRPanOut());
}

void CameraRootController::Shake() {
    StartTask(CRShake());
}

void CameraRootController::LateUpdate() {
    PlayerController* player = PlayerController::Instance();
    if (player == nullptr || player->GetPlayerState() != PlayerState::Player_Living) {
        return;
    }
    const engine::Vec3 target = player->transform().Position();
    transform().SetPosition(engine::SmoothDamp(transform().Position(), target, posVelocity_,
                                               smoothTime, engine::Time::DeltaTime()));
}

engine::FrameTask CameraRootController::CRUpdateRotation(CornerType cornerType) {
    const engine::Vec3 startDir = transform().Forward();
    const engine::Vec3 endDir = PlayerController::PathDirectionAfter(cornerType);
    float t = 0.0f;
    do {
        t += engine::Time::DeltaTime();
        transform().SetForward(engine::Lerp(startDir, endDir, t / kTurnTime));
        co_await engine::NextFrame();
    } while (t < kTurnTime);
}

engine::FrameTask CameraRootController::CRPanOut() {
    if (cameraTrans == nullptr) {
        co_return;
    }
    const engine::Vec3 start = cameraTrans->LocalPosition();
    const engine::Vec3 end{start.x, static_cast<float>(panOutYAxis),
                           static_cast<float>(panOutZAxis)};
    float t = 0.0f;
    while (t < kPanOutTime) {
        t += engine::Time::DeltaTime();
        cameraTrans->SetLocalPosition(engine::Lerp(start, end, t / kPanOutTime));
        co_await engine::NextFrame();
    }
}

engine::FrameTask CameraRootController::CRShake() {
    co_await engine::WaitSeconds(kShakeDelay);
    if (cameraTrans == nullptr) {
        co_return;
    }
    const engine::Vec3 orig = cameraTrans->LocalPosition();
    float budget = shakeDuration;
    while (budget > 0.0f) {
        const engine::Vec3 r = engine::Random::InsideUnitSphere();
        cameraTrans->SetLocalPosition(
            {orig.x + r.x * shakeAmount, orig.y + r.y * shakeAmount, orig.z});
        budget -= engine::Time::DeltaTime() * decreaseFactor;
        co_await engine::NextFrame();
    }
    cameraTrans->SetLocalPosition(orig);
}

}  // namespace Tarnwick
