#pragma once

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;

// A pressable element. `onClick` is raised when a press that began on the button is released
// over it while it is interactable. While held it tints its graphic and shrinks a little; when
// not interactable it is drawn faded.
class Button : public Selectable {
public:
    Event<> onClick;

    // The graphic the feedback tints; the object's own graphic when not set.
    void SetTargetGraphic(Graphic* graphic);
    Graphic* TargetGraphic() const;

    void SetPressedTint(const Vec4& tint) { pressedTint_ = tint; }
    void SetDisabledTint(const Vec4& tint) { disabledTint_ = tint; }
    // The scale of the button while held (1 turns the squeeze off).
    void SetPressedScale(float scale) { pressedScale_ = scale; }

protected:
    void OnClick() override { onClick.Raise(); }
    void LateUpdate() override;
    void OnDisable() override;

private:
    Ref<Graphic> targetGraphic_;
    Vec4 pressedTint_{0.82f, 0.82f, 0.82f, 1.0f};
    Vec4 disabledTint_{0.75f, 0.75f, 0.75f, 0.55f};
    float pressedScale_ = 0.93f;
};

}  // namespace engine
