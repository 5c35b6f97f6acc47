#pragma once

#include "engine/core/Component.h"
#include "engine/core/FrameTask.h"
#include "engine/core/Math.h"

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine

namespace Tarnwick {

// The floating number shown over the pencil when it passes a gate ("+3", "-2", "0"): it rises
// one unit in kRiseTime while travelling with its parent, fades out in kFadeTime, and kRestTime
// later hands itself back to the effect manager's pool with its alpha restored.
class CanvasGroupFader : public engine::Component {
public:
    // Set by the template.
    engine::CanvasGroup* canvasGroup = nullptr;
    engine::Text* amountText = nullptr;
    // The number's colour for a gain (0 included) and for a loss.
    engine::Vec4 gainColor{0.45f, 0.95f, 0.55f, 1.0f};
    engine::Vec4 lossColor{1.0f, 0.42f, 0.45f, 1.0f};

    static constexpr float kRiseTime = 1.0f;
    static constexpr float kFadeTime = 0.5f;
    static constexpr float kRestTime = 2.0f;

    // Shows `amount` ("+" before a positive one; a negative one keeps its minus sign) and
    // starts rising from the current local position.
    void OnSetup(int amount);

private:
    engine::FrameTask CRFadeOut();
};

}  // namespace Tarnwick
