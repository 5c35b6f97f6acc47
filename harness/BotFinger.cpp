/*
 * Turns taps and typed text into input events, ending a hold before a tap so that the tap's press
 * starts with the pointer up.
 */
#include "harness/BotFinger.h"

#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"

namespace Tarnwick {

void BotFinger::Lift() {
    if (pointer_.IsPressed()) {
        pointer_.Release();
    }
}

void BotFinger::Tap(const engine::RectTransform& rect) {
    Lift();
    const engine::UiRect area = rect.ScreenRect();
    pointer_.Press(area.Center());
    pointer_.Release();
}

}  // namespace Tarnwick

namespace Tarnwick {

void BotFinger::Type(const std::string& text) {
    engine::Input::QueueText(text);
}

}  // namespace Tarnwick
