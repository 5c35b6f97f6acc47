#pragma once

#include <string>

#include "engine/core/Math.h"

namespace engine {

// Keys the desktop build reads besides the pointer (arrow keys steer, F11, text editing). Back
// is the one back action: Escape on a desktop, the system's back key or gesture on a phone.
enum class Key { Left, Right, Up, Down, Space, Enter, Back, Backspace, F11, Count };

// A place on the screen in screen pixels (origin bottom-left, y up): its lowest and highest
// corners.
struct ScreenBox {
    Vec2 min{0.0f};
    Vec2 max{0.0f};
    bool operator==(const ScreenBox&) const = default;
};

// The frame's input, read from anywhere on the main thread. The primary pointer is mouse button
// 0 or the first finger; positions are screen pixels with the origin at the bottom-left, y up.
//
// Events arrive between frames (from the window's event queue, or from a script in headless
// runs) and are queued; the input system applies them at the start of the next frame, so within
// one frame every reader sees the same state.
//
// Every press is seen for at least one frame: when the queue holds a release right after a press
// (a tap shorter than a frame), the press is applied this frame and the release the next, so
// GetPointerDown() always comes with GetPointer() and the press position is never lost. The same
// holds for a key pressed and released between two frames.
class Input {
public:
    // The pointer went down this frame / is held / was released this frame.
    static bool GetPointerDown();
    static bool GetPointer();
    static bool GetPointerUp();
    static Vec2 PointerPosition();
    // How far the mouse wheel turned this frame, in notches: positive away from the player
    // (scrolling up), negative towards. Turns between two frames add up; 0 without a wheel.
    static float ScrollDelta();

    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);
    // UTF-8 text typed this frame (for text fields); empty when nothing was typed.
    static const std::string& TypedText();

    // Text input (a phone's on-screen keyboard, a desktop's input method) is on only while a
    // text field wants it: the focused InputField says so every frame, with its place on the
    // screen (which a phone keeps clear of its keyboard). The wish lasts until the next frame's
    // events are applied, so the window reads it between frames and turns text input on or off;
    // a frame in which no field asks turns it off.
    static void SetTextInputWanted(const ScreenBox& field);
    static bool TextInputWanted();
    // The place of the field that wants text input (meaningful while TextInputWanted()).
    static ScreenBox TextInputField();

    // The event feed, used by the window backend and by scripted (headless) input.
    static void QueuePointerDown(const Vec2& position);
    static void QueuePointerMove(const Vec2& position);
    static void QueuePointerUp(const Vec2& position);
    static void QueueScroll(float notches);
    static void QueueKey(Key key, bool down);
    static void QueueText(const std::string& utf8);

    // Applies the queued events for a new frame. Called by InputSystem::BeginFrame; nothing else
    // needs to call it.
    static void ApplyQueuedEvents();
    // Forgets this frame's presses, releases, typing and scrolling, keeping what is held, the
    // pointer's position and the queue (a later update step of a split frame). Called by
    // InputSystem::BeginExtraStep.
    static void ClearFrameEvents();
    // Forgets all state and queued events (a new engine starts with nothing pressed).
    static void Reset();
};

}  // namespace engine
