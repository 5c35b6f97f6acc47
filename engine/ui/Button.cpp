/*
 * Gives a button its feedback: each LateUpdate works out from the press state whether the button
 * is held, sets the graphic's tint outright and eases the visual scale towards its target, and
 * OnDisable puts both back to neutral.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// How fast the squeeze follows the press, per second of real time.
constexpr float kSqueezeRate = 30.0f;

}  // namespace

void Button::SetTargetGraphic(Graphic* graphic) {
    targetGraphic_ = graphic;
}

Graphic* Button::TargetGraphic() const {
    if (Graphic* graphic = targetGraphic_.Get()) {
        return graphic;
    }
    return gameObject().GetComponent<Graphic>();
}

void Button::LateUpdate() {
    bool held = IsPressed() && IsPointerInside() && IsInteractable();
    if (Graphic* graphic = TargetGraphic()) {
        graphic->SetTint(held ? pressedTint_ : IsInteractable() ? Vec4{1, 1, 1, 1} : disabledTint_);
    }
    if (auto* rect = gameObject().GetComponent<RectTransform>()) {
        float target = held ? pressedScale_ : 1.0f;
        // The clamp stops a long frame from overshooting: at 1/60 s the step is 0.5, half the
        // remaining way, and from 1/30 s up it reaches the target.
        float step = Clamp01(Time::UnscaledDeltaTime() * kSqueezeRate);
        rect->SetVisualScale(rect->VisualScale() + (target - rect->VisualScale()) * step);
    }
}

void Button::OnDisable() {
    if (auto* rect = gameObject().GetComponent<RectTransform>()) {
        rect->SetVisualScale(1.0f);
    }
    if (Graphic* graphic = TargetGraphic()) {
        graphic->SetTint({1, 1, 1, 1});
    }
}

}  // namespace engine
