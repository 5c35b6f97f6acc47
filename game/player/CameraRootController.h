#pragma once

#include "engine/core/Component.h"
#include "engine/core/FrameTask.h"
#include "engine/core/Math.h"
#include "game/level/CornerType.h"

namespace engine {
class Transform;
}

namespace Tarnwick {

// The root of the in-game camera rig; the camera is its child `cameraTrans`. While the pencil
// lives the root follows its position with a critically damped spring (the rotation is left to
// the corner turns); otherwise it holds still, keeping its smoothing velocity for later.
//
// A long pencil would hide the track ahead from the camera's place, so the camera frames the
// body: past `framedSegments` it rises and pulls back with every segment, eased over
// `framingSmoothTime`, always looking at `framingLookTarget` (in the rig's space) and moving no
// more while a shake or the pan out runs. The pan out at the finish likewise goes higher and
// farther for a long pencil, so that both spirals show.
class CameraRootController : public engine::Component {
public:
    // Tuning, set by the scene.
    float smoothTime = 0.25f;
    float shakeDuration = 0.5f;
    float shakeAmount = 0.25f;
    float decreaseFactor = 1.5f;
    int panOutYAxis = 15;
    int panOutZAxis = -14;
    engine::Transform* cameraTrans = nullptr;
    // The body's framing: the camera's scene offset holds up to this many segments; every
    // segment beyond raises it and pulls it back by these many units, and moves the point it
    // looks at this far ahead.
    int framedSegments = 10;
    float risePerSegment = 0.44f;
    float pullBackPerSegment = 0.07f;
    float lookAheadPerSegment = 0.08f;
    float framingSmoothTime = 0.6f;
    engine::Vec3 framingLookTarget{0, 0, 9};
    // The pan out's height and depth grow by this share per segment of the longer of the two
    // pencils beyond framedSegments.
    float panOutGrowthPerSegment = 0.012f;

    // Turns the rig's heading onto the path direction after the corner, over 0.75 s.
    void UpdateRotation(CornerType cornerType);
    // Moves the camera up and back to (x, panOutYAxis, panOutZAxis) over 1 s, that far times
    // 1 + panOutGrowthPerSegment per segment of `longestBody` beyond framedSegments (the longer
    // of the two racing pencils), looking at the same point of the rig.
    void PanOut(int longestBody = 0);
    // Jiggles the camera in its local x and y for shakeDuration / decreaseFactor seconds,
    // 0.15 s from now, then puts it back where it was.
    void Shake();

    static constexpr float kTurnTime = 0.75f;
    static constexpr float kPanOutTime = 1.0f;
    static constexpr float kShakeDelay = 0.15f;

    // The segments beyond framedSegments the camera frames now (eased towards the body's).
    float FramedExtraSegments() const { return framedExtra_; }

protected:
    void Start() override;
    void LateUpdate() override;

private:
    void FrameBody(float bodyLength);
    // Puts the camera at `position` in the rig, looking at the framing's current target.
    void PlaceCamera(const engine::Vec3& position);
    engine::Vec3 LookTarget() const;

    engine::FrameTask CRUpdateRotation(CornerType cornerType);
    engine::FrameTask CRPanOut(int longestBody);
    engine::FrameTask CRShake();

    engine::Vec3 posVelocity_{0.0f};
    engine::Vec3 framingBase_{0.0f};
    float framedExtra_ = 0.0f;
    float framingVelocity_ = 0.0f;
    int shakeCount_ = 0;
    bool isPannedOut_ = false;
};

}  // namespace Tarnwick
