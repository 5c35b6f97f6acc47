#pragma once

#include "engine/core/Component.h"
#include "engine/core/FrameTask.h"

namespace Tarnwick {

// The ring shown around the pencil when it grows a segment: it appears three times as wide as
// its template (x and z), shrinks to its normal width in kScaleTime and vanishes, handing
// itself back to the effect manager's pool.
class PencilBodyScaler : public engine::Component {
public:
    static constexpr float kStartWidth = 3.0f;
    static constexpr float kScaleTime = 0.1f;

    // Starts (or restarts) the shrink from the full width.
    void ScaleUp();

private:
    engine::FrameTask CRScaleAndFadeOut();
};

}  // namespace Tarnwick
