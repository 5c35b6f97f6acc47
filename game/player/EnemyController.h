#pragma once

#include "engine/core/Component.h"
#include "engine/core/FrameTask.h"
#include "engine/core/Math.h"

namespace engine {
class Rigidbody;
class TrailRenderer;
class Transform;
}  // namespace engine

namespace Tarnwick {

// The rival pencil that waits beyond the finish platform. Once the player's pencil has glided
// onto the finish point both start drawing spirals at the same moment, burning their bodies at
// the same rate; the rival turns the other way round its own spot. It stops where it is when
// the player's pencil runs out first, and jumps off when its own body runs out.
//
//     rival.OnSetup(9);      // placed and facing along the path
//     rival.StartDrawing();  // done after 9 / 8 s: it burns at the player's rate
class EnemyController : public engine::Component {
public:
    // The scene objects it works with, set by the scene.
    // The visible model, a child of the root; it moves outward while drawing.
    engine::Transform* modelsTrans = nullptr;
    // The body: its local scale y is the rival's length in segments.
    engine::Transform* pencilBodyTrans = nullptr;
    // Carries the model; kinematic until the rival jumps.
    engine::Rigidbody* modelRigidBody = nullptr;
    // The rival's line; it follows the model and is never switched off.
    engine::TrailRenderer* trailRenderer = nullptr;

    // Gets ready for this level with a body of `length` segments, drawing in the level's
    // colour around the spot where it stands now.
    void OnSetup(int length);
    // Starts the drawing; its first step is taken at once.
    void StartDrawing();

    // The length given to OnSetup.
    int Length() const { return length_; }
    // The body has run out.
    bool IsDoneDrawing() const { return isDoneDrawing_; }
    // The body's length as it burns (fractional), its local scale y.
    float BodyLength() const;

private:
    engine::FrameTask CRDrawing();

    engine::Vec3 originalPoint_{0.0f};
    int length_ = 0;
    bool isDoneDrawing_ = false;
};

}  // namespace Tarnwick
