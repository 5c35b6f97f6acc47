#pragma once

#include "engine/core/Math.h"

namespace engine {

class Harness;

// A finger for headless runs: tests and the bot press, move and release through the same
// event queue the window feeds, so the game cannot tell a script from a player.
//
// The immediate calls queue one event for the next frame. The Harness calls also run the
// frames, e.g. a drag of 10 frames: the press, 10 frames of moves along the line, the release.
class ScriptedPointer {
public:
    void Press(const Vec2& position);
    void MoveTo(const Vec2& position);
    void Release();
    bool IsPressed() const { return pressed_; }
    Vec2 Position() const { return position_; }

    // Press at `position`, run one frame, release, run one frame.
    void Tap(Harness& harness, const Vec2& position);
    // Press at `from` and run a frame, then move in `frames` equal steps to `to`, one frame
    // each, then release at `to` and run a frame. Frames last `deltaTime` seconds.
    void Drag(Harness& harness, const Vec2& from, const Vec2& to, int frames,
              double deltaTime = 1.0 / 60.0);

private:
    Vec2 position_{0.0f};
    bool pressed_ = false;
};

}  // namespace engine
