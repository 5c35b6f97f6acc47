#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/input/ScriptedPointer.h"

namespace engine {
class RectTransform;
}

namespace Tarnwick {

// The autoplay bot's one finger, shared by its screen bots: it holds and drags for steering and
// taps buttons at their place on the screen, through the same input queue a real finger feeds.
// Events queued in one frame are seen by the game in the next.
class BotFinger {
public:
    bool IsHeld() const { return pointer_.IsPressed(); }
    engine::Vec2 Position() const { return pointer_.Position(); }

    void Hold(const engine::Vec2& position) { pointer_.Press(position); }
    void MoveTo(const engine::Vec2& position) { pointer_.MoveTo(position); }
    // Lifts the finger if it is down.
    void Lift();
    // A short press and release at the centre of `rect` as it is on the screen now; the finger
    // is lifted first if it was held.
    void Tap(const engine::RectTransform& rect);
    // Types `text` as a keyboard would, into the focused text field.
    static void Type(const std::string& text);

private:
    engine::ScriptedPointer pointer_;
};

}  // namespace Tarnwick
