#pragma once

#include "engine/core/EngineSystem.h"

namespace engine {

// Applies the input events queued since the last frame, at the start of each frame.
//
// Add it to the engine as the FIRST system, so that every other system's BeginFrame (the UI's
// event handling among them) already sees this frame's input:
//
//     InputSystem input;
//     engine.AddSystem(input);
//
// The window backend should pump its events before Engine::RunFrame, so they are applied in the
// frame that follows at once; events queued while a frame runs are applied in the next one.
//
// Creating one starts the process's input with nothing pressed and nothing queued.
class InputSystem : public EngineSystem {
public:
    InputSystem();
    ~InputSystem() override;

    void BeginFrame() override;
    // A later update step of a split frame sees the frame's held state, without its presses,
    // releases, typing or scrolling: a tap acts once, however many steps the frame runs.
    void BeginExtraStep() override;
};

}  // namespace engine
