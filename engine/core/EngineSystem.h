#pragma once

namespace engine {

// A part of the engine that joins the main loop at fixed points of the frame: input, physics,
// drawing, presenting. Systems are called in the order they were added.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;

    // Start of the frame: read input and UI events, poll outside sources (network, SDK queues).
    virtual void BeginFrame() {}
    // Start of a further update step of a frame that the clock split (Clock::SetMaxUpdateStep):
    // nothing new has arrived; keep what BeginFrame read, drop what only the first step sees.
    virtual void BeginExtraStep() {}
    // One fixed step of `deltaTime` scaled seconds, after the components' FixedUpdate.
    virtual void FixedStep(float /*deltaTime*/) {}
    // After LateUpdate: draw the frame.
    virtual void Render() {}
    // After the end-of-frame tasks (which may read the drawn frame back): show it.
    virtual void EndFrame() {}
    // The system is short of memory (a phone warns before it ends apps): drop what can be made
    // again when it is next needed, and nothing that cannot. Between frames, on the main thread.
    virtual void OnLowMemory() {}
    // Work under way that the program should not end without (a request already sent to a
    // server): after Engine::Quit the loop runs on while any system says so, for at most
    // Engine::kQuitGraceSeconds.
    virtual bool FinishingBeforeQuit() const { return false; }
};

}  // namespace engine
