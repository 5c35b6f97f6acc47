#pragma once

#include "engine/core/Component.h"

namespace engine {

// Settings for a whole UI subtree: its alpha multiplies the alpha of everything below it
// (groups inside groups multiply again); `Interactable` false turns off every button and input
// field below it; `BlocksRaycasts` false makes the subtree invisible to presses.
class CanvasGroup final : public Component {
public:
    float Alpha() const { return alpha_; }
    // Kept within [0, 1].
    void SetAlpha(float alpha);
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    bool BlocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool blocks) { blocksRaycasts_ = blocks; }

    // The product of the alphas of the enabled groups on `object` and its parents.
    static float EffectiveAlpha(const GameObject& object);
    // False when an enabled group on `object` or a parent is not interactable.
    static bool AllowsInteraction(const GameObject& object);

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
};

}  // namespace engine
