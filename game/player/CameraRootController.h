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
// body: past `framedSegments` every segment raises the camera, pulls it back and moves the
// point it looks at farther ahead, eased over `framingSmoothTime`. The whole pencil stays on
// the screen, its top below the track a platform ahead, and the track shows three platforms
// ahead and more. The framing holds still while a shake or the pan out runs. The pan out at the
// finish goes farther out for a long pencil, so that both pencils show whole, and turns to
// look between the two drawings.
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
    // The body's framing: the camera keeps its scene offset, looking at `framingLookTarget`
    // (in the rig's space), up to this many segments; every segment beyond raises it and pulls
    // it back by these many units, and moves the point it looks at this far ahead.
    int framedSegments = 10;
    float risePerSegment = 0.56f;
    float pullBackPerSegment = 0.16f;
    float lookAheadPerSegment = 0.32f;
    float framingSmoothTime = 0.6f;
    engine::Vec3 framingLookTarget{0, 0, 9};
    // The pan out's way out from framingLookTarget grows by this share per segment of the
    // taller of the two pencils beyond framedSegments.
    float panOutGrowthPerSegment = 0.017f;

    // Turns the rig's heading onto the path direction after the corner, over 0.75 s.
    void UpdateRotation(CornerType cornerType);
    // Moves the camera up and back to (x, panOutYAxis, panOutZAxis) over 1 s, turning to look
    // at framingLookTarget. For a `longestBody` (the longer of the two racing pencils) past
    // framedSegments it ends farther out along the same line of sight: its way out from the
    // point looked at grows by panOutGrowthPerSegment per segment beyond.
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
    // Puts the camera at `position` in the rig, looking at `target` (both in the rig's space).
    void PlaceCamera(const engine::Vec3& position, const engine::Vec3& target);
    // The point the body's framing looks at now.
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
