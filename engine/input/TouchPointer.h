#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/Math.h"

namespace engine {

// Fingers on a touch screen as Input's one pointer, the way the game is steered: the first
// finger down is the pointer (down, moves, up into Input's queue) until it lifts. Fingers that
// touch down meanwhile are ignored for their whole touch, even after the first one lifts, so a
// second finger can neither move the pointer nor start a press of its own; the next finger to
// touch down once none steers is the pointer again. Positions are screen pixels (origin
// bottom-left, y up). A window implementation feeds it its system's finger events.
class TouchPointer {
public:
    // A finger: its touch device and its number there (SDL's touchId and fingerId).
    struct Finger {
        int64_t device = 0;
        int64_t id = 0;
        bool operator==(const Finger&) const = default;
    };

    void FingerDown(const Finger& finger, const Vec2& position);
    void FingerMove(const Finger& finger, const Vec2& position);
    void FingerUp(const Finger& finger, const Vec2& position);

private:
    bool Steers(const Finger& finger) const { return steering_ && *steering_ == finger; }

    std::optional<Finger> steering_;
};

}  // namespace engine
