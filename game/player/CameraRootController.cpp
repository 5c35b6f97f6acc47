/*
 * Steers the in-game camera on two levels: LateUpdate moves the root after the player, then
 * FrameBody shifts the child camera to suit the body's length. Corner turns, the pan out and the
 * shake run beside it as frame tasks spread over many frames. Framing, pan out and shake write the
 * same local position of the camera, so FrameBody stands back while isPannedOut_ is set or
 * shakeCount_ is above zero. Start has to store framingBase_ before any framing, because the
 * framed positions are measured from it.
 */
#include "game/player/CameraRootController.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/player/PlayerController.h"
#include "game/services/ComfortManager.h"

namespace Tarnwick {

void CameraRootController::UpdateRotation(CornerType cornerType) {
    StartTask(CRUpdateRotation(cornerType));
}

void CameraRootController::PanOut(int longestBody) {
    // Nothing here clears this flag again, so once a pan out has begun the body framing stays off
    // for good.
    isPannedOut_ = true;
    StartTask(CRPanOut(longestBody));
}

// Reduced motion keeps the camera still: a shake is the motion most likely to upset a player.
void CameraRootController::Shake() {
    if (ComfortManager::ReducedMotion()) {
        return;
    }
    StartTask(CRShake());
}

void CameraRootController::Start() {
    if (cameraTrans != nullptr) {
        // Kept as a fixed base: the framing adds its offset to this and not to the camera's
        // current position, so no error builds up from frame to frame.
        framingBase_ = cameraTrans->LocalPosition();
        // Aimed as the framing aims it, so the first framed frame turns the camera no more
        // than the next.
        PlaceCamera(framingBase_, LookTarget());
    }
}

void CameraRootController::LateUpdate() {
    PlayerController* player = PlayerController::Instance();
    if (player == nullptr || player->GetPlayerState() != PlayerState::Player_Living) {
        return;
    }
    const engine::Vec3 target = player->transform().Position();
    transform().SetPosition(engine::SmoothDamp(transform().Position(), target, posVelocity_,
                                               smoothTime, engine::Time::DeltaTime()));
    FrameBody(static_cast<float>(player->BodySegmentCount()));
}

void CameraRootController::FrameBody(float bodyLength) {
    if (cameraTrans == nullptr || isPannedOut_ || shakeCount_ > 0) {
        return;
    }
    // With the default tuning a body of 15 segments gives 5 here; once eased in, the camera sits
    // 2.8 units higher and 0.8 farther back, and looks 1.6 farther ahead.
    const float wanted = std::max(0.0f, bodyLength - static_cast<float>(framedSegments));
    if (wanted == 0.0f && framedExtra_ == 0.0f) {
        // A short body keeps the scene's own framing untouched.
        return;
    }
    framedExtra_ = engine::SmoothDamp(framedExtra_, wanted, framingVelocity_, framingSmoothTime,
                                      engine::Time::DeltaTime());
    // Settled back on the scene's framing: stop there exactly.
    if (wanted == 0.0f && framedExtra_ < 1e-3f) {
        framedExtra_ = 0.0f;
        // The velocity goes to zero too, so the next growth of the body starts from rest.
        framingVelocity_ = 0.0f;
    }
    PlaceCamera(framingBase_ + engine::Vec3{0, risePerSegment * framedExtra_,
                                            -pullBackPerSegment * framedExtra_},
                LookTarget());
}

engine::Vec3 CameraRootController::LookTarget() const {
    return framingLookTarget + engine::Vec3{0, 0, lookAheadPerSegment * framedExtra_};
}

void CameraRootController::PlaceCamera(const engine::Vec3& position, const engine::Vec3& target) {
    cameraTrans->SetLocalPosition(position);
    cameraTrans->SetLocalRotation(engine::LookRotation(target - position));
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

engine::FrameTask CameraRootController::CRPanOut(int longestBody) {
    if (cameraTrans == nullptr) {
        co_return;
    }
    // For a longest body of 30 with the defaults, growth is 1 + 0.017 * 20 = 1.34. The way out
    // from the look target, (0, 15, -23), becomes (0, 20.1, -30.82), so the camera ends at y 20.1
    // and z -21.82. Bodies of up to framedSegments leave growth at 1.
    const float growth = 1.0f + panOutGrowthPerSegment *
                                    static_cast<float>(std::max(0, longestBody - framedSegments));
    const engine::Vec3 start = cameraTrans->LocalPosition();
    // Moved out from the point it looks at, so a taller pencil is looked down on as steeply.
    const engine::Vec3 panOut{0.0f, static_cast<float>(panOutYAxis),
                              static_cast<float>(panOutZAxis)};
    const engine::Vec3 far = framingLookTarget + (panOut - framingLookTarget) * growth;
    const engine::Vec3 end{start.x, far.y, far.z};
    // The running framing looks far ahead; the drawings lie round the rig and the rival.
    const engine::Vec3 startTarget = LookTarget();
    float t = 0.0f;
    while (t < kPanOutTime) {
        t += engine::Time::DeltaTime();
        const float share = t / kPanOutTime;
        PlaceCamera(engine::Lerp(start, end, share),
                    engine::Lerp(startTarget, framingLookTarget, share));
        co_await engine::NextFrame();
    }
}

engine::FrameTask CameraRootController::CRShake() {
    co_await engine::WaitSeconds(kShakeDelay);
    if (cameraTrans == nullptr) {
        co_return;
    }
    // Read after the delay, since the framing may go on moving the camera until shakeCount_ rises.
    const engine::Vec3 orig = cameraTrans->LocalPosition();
    // A count and not a flag, so that when shakes overlap the framing waits for the last of them
    // to end.
    ++shakeCount_;
    float budget = shakeDuration;
    while (budget > 0.0f) {
        const engine::Vec3 r = engine::Random::InsideUnitSphere();
        cameraTrans->SetLocalPosition(
            {orig.x + r.x * shakeAmount, orig.y + r.y * shakeAmount, orig.z});
        // With the defaults, 0.5 used up at 1.5 per second lasts about a third of a second.
        budget -= engine::Time::DeltaTime() * decreaseFactor;
        co_await engine::NextFrame();
    }
    cameraTrans->SetLocalPosition(orig);
    --shakeCount_;
}

}  // namespace Tarnwick
