/*
 * Plays a finger by queuing pointer events into Input and remembering the last position and
 * pressed state. Tap and Drag step the harness after each event, so a frame applies it before the
 * next is queued.
 */
#include "engine/input/ScriptedPointer.h"

#include "engine/core/Harness.h"
#include "engine/input/Input.h"

namespace engine {

void ScriptedPointer::Press(const Vec2& position) {
    position_ = position;
    pressed_ = true;
    Input::QueuePointerDown(position);
}

void ScriptedPointer::MoveTo(const Vec2& position) {
    position_ = position;
    Input::QueuePointerMove(position);
}

void ScriptedPointer::Release() {
    pressed_ = false;
    Input::QueuePointerUp(position_);
}

void ScriptedPointer::Tap(Harness& harness, const Vec2& position) {
    Press(position);
    harness.Step();
    Release();
    harness.Step();
}

// With `frames` 10, t runs 0.1, 0.2 up to exactly 1, so the last move lands on `to`. With `frames`
// 0 or less the loop is skipped and the release happens at `from`.
void ScriptedPointer::Drag(Harness& harness, const Vec2& from, const Vec2& to, int frames,
                           double deltaTime) {
    Press(from);
    harness.Step(1, deltaTime);
    for (int frame = 1; frame <= frames; ++frame) {
        float t = static_cast<float>(frame) / static_cast<float>(frames);
        MoveTo(from + (to - from) * t);
        harness.Step(1, deltaTime);
    }
    Release();
    harness.Step(1, deltaTime);
}

}  // namespace engine
