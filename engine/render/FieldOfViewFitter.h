#pragma once

#include "engine/core/Component.h"

namespace engine {

// Keeps a scene's width in view on windows narrower than the one it was framed for, such as
// tall phones (9:19.5 and taller). Add it to the camera's object after the Camera.
//
// At `designAspect` or wider the camera's vertical field of view is `fieldOfView`, exactly as
// framed. On a narrower window the vertical field of view widens just enough to keep the
// horizontal one it has at `designAspect`, so what stood at the screen's sides still does and
// more of the scene shows above and below. It writes Camera::fieldOfView when enabled and
// every Update, so set the view here, not on the camera.
class FieldOfViewFitter : public Component {
public:
    // The vertical field of view in degrees at the design aspect or wider.
    float fieldOfView = 60.0f;
    // Width over height of the window the scene was framed for: portrait 9:16.
    float designAspect = 9.0f / 16.0f;

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Fit();
};

}  // namespace engine
