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

    // Turns the rig's heading onto the path direction after the corner, over 0.75 s.
    void UpdateRotation(CornerType cornerType);
    // Moves the camera up and back to (x, panOutYAxis, panOutZAxis) over 1 s.
    void PanOut();
    // Jiggles the camera in its local x and y for shakeDuration / decreaseFactor seconds,
    // 0.15 s from now, then puts it back where it was.
    void Shake();

    static constexpr float kTurnTime = 0.75f;
    static constexpr float kPanOutTime = 1.0f;
    static constexpr float kShakeDelay = 0.15f;

protected:
    void LateUpdate() override;

private:
    engine::FrameTask CRUpdateRotation(CornerType cornerType);
    engine::FrameTask CRPanOut();
    engine::FrameTask CRShake();

    engine::Vec3 posVelocity_{0.0f};
};

}  // namespace Tarnwick
