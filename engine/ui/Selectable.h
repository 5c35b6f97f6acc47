#pragma once

#include "engine/core/Component.h"

namespace engine {

class UiSystem;

// Base of the UI elements that take presses (buttons, input fields). The UI system finds one by
// walking up from the topmost graphic under the pointer; a press on it makes its object the
// selected element (see UiSystem), a press anywhere else clears the selection.
class Selectable : public Component {
public:
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    // Interactable, enabled on an active object, and not switched off by a canvas group above.
    bool IsInteractable() const;

    // The pointer went down on this element and has not been released yet.
    bool IsPressed() const { return pressed_; }
    // While pressed: the pointer is still over the element.
    bool IsPointerInside() const { return pointerInside_; }

protected:
    virtual void OnPointerDown() {}
    virtual void OnPointerUp() {}
    // Press and release both over this element, while interactable.
    virtual void OnClick() {}
    virtual void OnSelect() {}
    virtual void OnDeselect() {}

private:
    friend class UiSystem;

    bool interactable_ = true;
    bool pressed_ = false;
    bool pointerInside_ = false;
};

}  // namespace engine
