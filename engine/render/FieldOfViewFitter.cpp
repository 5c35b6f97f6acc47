#include "engine/render/FieldOfViewFitter.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace engine {

namespace {

// The vertical field of view (degrees) that shows at least the width `fieldOfView` shows at
// `designAspect`, on a screen of width over height `aspect`.
float FittedFieldOfView(float fieldOfView, float designAspect, float aspect) {
    if (aspect >= designAspect) {
        return fieldOfView;
    }
    // The half-width of the view at unit distance is aspect * tan(vertical / 2); keep the one
    // of the design aspect.
    float halfWidth = designAspect * std::tan(fieldOfView * 0.5f * kDeg2Rad);
    return 2.0f * std::atan(halfWidth / aspect) * kRad2Deg;
}

}  // namespace

void FieldOfViewFitter::OnEnable() {
    Fit();
}

// Every frame, as the window may have been resized since the last one.
void FieldOfViewFitter::Update() {
    Fit();
}

void FieldOfViewFitter::Fit() {
    Camera* camera = gameObject().GetComponent<Camera>();
    if (camera == nullptr || Screen::Width() <= 0 || Screen::Height() <= 0) {
        return;
    }
    float aspect = static_cast<float>(Screen::Width()) / Screen::Height();
    camera->fieldOfView = FittedFieldOfView(fieldOfView, designAspect, aspect);
}

}  // namespace engine
