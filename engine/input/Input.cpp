/*
 * Turns queued input events into a state that game code reads during the frame. The Queue
 * functions append to one list; ApplyQueuedEvents clears the last frame's edges, then applies the
 * list in order until an event would cancel a press or release already made this frame, and keeps
 * the rest for the next one. Everything shares the single InputState behind State(), which has no
 * lock, so calls must not overlap across threads.
 */
#include "engine/input/Input.h"

#include <array>
#include <cstddef>
#include <vector>

namespace engine {

namespace {

enum class EventKind { PointerDown, PointerMove, PointerUp, Scroll, KeyDown, KeyUp, Text };

struct InputEvent {
    EventKind kind;
    Vec2 position{0.0f};  // the pointer's place, or the wheel's notches in y
    Key key = Key::Count;
    std::string text;
};

struct ButtonState {
    bool held = false;
    bool down = false;  // went down this frame
    bool up = false;    // went up this frame
};

constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::Count);

// The one input state of the process, read through the static Input functions.
struct InputState {
    ButtonState pointer;
    Vec2 pointerPosition{0.0f};
    float scroll = 0.0f;
    std::array<ButtonState, kKeyCount> keys{};
    std::string typedText;
    bool textInputWanted = false;
    ScreenBox textInputField;
    std::vector<InputEvent> queue;
    std::vector<InputEvent> later;  // events that wait for the next frame
};

InputState& State() {
    static InputState state;
    return state;
}

void ClearFrameEdges(ButtonState& button) {
    button.down = false;
    button.up = false;
}

// Applies a press or release; false when it would undo a change already made this frame, so
// that the event waits for the next frame.
bool ApplyButton(ButtonState& button, bool press) {
    // A quick tap spans two frames: the press sets held and down, the release finds down set and
    // is refused, then goes through once the next frame has cleared the edges. Without this, held
    // would already be false when the game first looked.
    if (press) {
        if (button.up) {
            return false;
        }
        // A repeated press while held is consumed without a second down edge.
        if (!button.held) {
            button.held = true;
            button.down = true;
        }
    } else {
        if (button.down) {
            return false;
        }
        if (button.held) {
            button.held = false;
            button.up = true;
        }
    }
    return true;
}

ButtonState& KeyState(Key key) {
    return State().keys[static_cast<std::size_t>(key)];
}

bool ApplyEvent(const InputEvent& event) {
    InputState& state = State();
    switch (event.kind) {
        case EventKind::PointerDown:
        case EventKind::PointerUp:
            // The position is taken only once the button change is accepted, so a waiting press
            // does not move the pointer early.
            if (!ApplyButton(state.pointer, event.kind == EventKind::PointerDown)) {
                return false;
            }
            state.pointerPosition = event.position;
            return true;
        case EventKind::PointerMove:
            state.pointerPosition = event.position;
            return true;
        case EventKind::Scroll:
            state.scroll += event.position.y;
            return true;
        case EventKind::KeyDown:
        case EventKind::KeyUp:
            return ApplyButton(KeyState(event.key), event.kind == EventKind::KeyDown);
        case EventKind::Text:
            state.typedText += event.text;
            return true;
    }
    return true;
}

void Queue(InputEvent event) {
    State().queue.push_back(std::move(event));
}

// KeyState indexes the array unchecked, so keys from callers pass through here first. Key::Count
// itself is turned away.
bool ValidKey(Key key) {
    return static_cast<std::size_t>(key) < kKeyCount;
}

}  // namespace

bool Input::GetPointerDown() {
    return State().pointer.down;
}

bool Input::GetPointer() {
    return State().pointer.held;
}

bool Input::GetPointerUp() {
    return State().pointer.up;
}

Vec2 Input::PointerPosition() {
    return State().pointerPosition;
}

float Input::ScrollDelta() {
    return State().scroll;
}

bool Input::GetKey(Key key) {
    return ValidKey(key) && KeyState(key).held;
}

bool Input::GetKeyDown(Key key) {
    return ValidKey(key) && KeyState(key).down;
}

bool Input::GetKeyUp(Key key) {
    return ValidKey(key) && KeyState(key).up;
}

const std::string& Input::TypedText() {
    return State().typedText;
}

// The request lasts until the next ApplyQueuedEvents, so a field that still wants text has to ask
// again each frame.
void Input::SetTextInputWanted(const ScreenBox& field) {
    State().textInputWanted = true;
    State().textInputField = field;
}

bool Input::TextInputWanted() {
    return State().textInputWanted;
}

ScreenBox Input::TextInputField() {
    return State().textInputField;
}

void Input::QueuePointerDown(const Vec2& position) {
    Queue({EventKind::PointerDown, position, Key::Count, {}});
}

void Input::QueuePointerMove(const Vec2& position) {
    Queue({EventKind::PointerMove, position, Key::Count, {}});
}

void Input::QueuePointerUp(const Vec2& position) {
    Queue({EventKind::PointerUp, position, Key::Count, {}});
}

void Input::QueueScroll(float notches) {
    if (notches != 0.0f) {
        Queue({EventKind::Scroll, Vec2{0.0f, notches}, Key::Count, {}});
    }
}

void Input::QueueKey(Key key, bool down) {
    if (ValidKey(key)) {
        Queue({down ? EventKind::KeyDown : EventKind::KeyUp, Vec2{0.0f}, key, {}});
    }
}

void Input::QueueText(const std::string& utf8) {
    if (!utf8.empty()) {
        Queue({EventKind::Text, Vec2{0.0f}, Key::Count, utf8});
    }
}

// Held buttons, the pointer position and waiting events survive; only what belongs to a single
// frame goes.
void Input::ClearFrameEvents() {
    InputState& state = State();
    ClearFrameEdges(state.pointer);
    for (ButtonState& key : state.keys) {
        ClearFrameEdges(key);
    }
    state.typedText.clear();
    state.scroll = 0.0f;
}

void Input::ApplyQueuedEvents() {
    InputState& state = State();
    ClearFrameEvents();
    state.textInputWanted = false;

    // Events keep their order: once one has to wait, every later one waits behind it.
    std::size_t applied = 0;
    // With down, up and move queued, down is applied and up refused, so applied stays at 1 and the
    // move waits too, though it could have been applied.
    while (applied < state.queue.size() && ApplyEvent(state.queue[applied])) {
        ++applied;
    }
    state.later.assign(std::make_move_iterator(state.queue.begin() + applied),
                       std::make_move_iterator(state.queue.end()));
    // Swapping lets both vectors keep their storage for later frames; the clear then drops the
    // events already dealt with.
    state.queue.swap(state.later);
    state.later.clear();
}

// Drops waiting events and held states as well: a key still pressed reads as up until another
// KeyDown arrives.
void Input::Reset() {
    State() = InputState{};
}

}  // namespace engine
