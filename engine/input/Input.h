#pragma once

#include <string>

#include "engine/core/Math.h"

namespace engine {

// Keys the desktop build reads besides the pointer (arrow keys steer, F11, Escape, text editing).
enum class Key { Left, Right, Up, Down, Space, Enter, Escape, Backspace, F11, Count };

// The frame's input, read from anywhere on the main thread. The primary pointer is mouse button
// 0 or the first finger; positions are screen pixels with the origin at the bottom-left, y up.
//
// Events arrive between frames (from the window's event queue, or from a script in headless
// runs) and are queued; the input system applies them at the start of the next frame, so within
// one frame every reader sees the same state.
class Input {
public:
    // The pointer went down this frame / is held / was released this frame.
    static bool GetPointerDown();
    static bool GetPointer();
    static bool GetPointerUp();
    static Vec2 PointerPosition();

    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);
    // UTF-8 text typed this frame (for text fields); empty when nothing was typed.
    static const std::string& TypedText();

    // The event feed, used by the window backend and by scripted (headless) input.
    static void QueuePointerDown(const Vec2& position);
    static void QueuePointerMove(const Vec2& position);
    static void QueuePointerUp(const Vec2& position);
    static void QueueKey(Key key, bool down);
    static void QueueText(const std::string& utf8);
};

}  // namespace engine
