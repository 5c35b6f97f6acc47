#pragma once

namespace engine {

// The app's window and its life, as the main loop (FrameLoop) sees it: one implementation per
// platform (DesktopWindow on the desktop; a phone or browser build adds its own).
//
// An implementation hands the system's events to the engine: pointer (mouse and the first
// finger), keys and typed text to Input; the surface size to Screen; focus, minimising,
// background and foreground, low memory, terminating and quitting to an AppLifecycle, which
// maps them onto the engine's pause. It turns text input on only while Input says a text field
// wants it (Input::TextInputWanted), so a phone's keyboard shows only then.
class AppWindow {
public:
    virtual ~AppWindow() = default;

    // Handles every event waiting. While the app is in the background this waits (up to
    // `waitSeconds`) for an event instead of returning at once, so a hidden game costs nothing.
    virtual void PumpEvents(double waitSeconds = 0.1) = 0;
    // Shows the frame drawn into the back buffer.
    virtual void SwapBuffers() = 0;
    // No frames run while this is true.
    virtual bool InBackground() const = 0;
    // The main loop is over (the engine quit, or the loop ran its frames): the app takes the
    // background step the way it does when closed (AppLifecycle::Quit), before the scenes unload.
    virtual void EndSession() = 0;
};

}  // namespace engine
