/*
 * Answers for an object by walking from it up through its parents: EffectiveAlpha has to visit the
 * whole chain, while AllowsInteraction stops at the first enabled group that forbids it.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {

void CanvasGroup::SetAlpha(float alpha) {
    alpha_ = Clamp01(alpha);
}

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
    // Groups of 0.5 and 0.8 give 0.4; with no enabled group the result stays 1.
    float alpha = 1.0f;
    for (const Transform* node = &object.transform(); node; node = node->Parent()) {
        if (const CanvasGroup* group = node->gameObject().GetComponent<CanvasGroup>();
            group && group->Enabled()) {
            alpha *= group->alpha_;
        }
    }
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    for (const Transform* node = &object.transform(); node; node = node->Parent()) {
        if (const CanvasGroup* group = node->gameObject().GetComponent<CanvasGroup>();
            group && group->Enabled() && !group->interactable_) {
            return false;
        }
    }
    return true;
}

}  // namespace engine
