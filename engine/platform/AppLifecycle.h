#pragma once

namespace engine {

// What the system tells the app about its life, turned into the engine's pause: every window
// implementation (the desktop's SDL window, a phone's or a browser's) reports to one of these
// and the engine sees the same thing on every platform.
//
// Several reasons keep the app in the background at once: its window lost focus, is minimised,
// or the system sent the app away (a phone's home button, another app in front). The engine
// pauses (Engine::SetApplicationPaused(true), every component's OnApplicationPause) when the
// first reason begins and resumes when the last ends, so a focus loss followed by the system's
// "entering the background" pauses once. Entering the background is also the background step:
// the store in force is flushed there, since a phone may end a backgrounded app without a word.
//
// Ending the app goes through the same step: Quit (the window closed, the game asked) and
// Terminating (the system is ending the app) pause first, so what the game does on its way to
// the background (reminders scheduled, progress saved) also happens for a session that ends by
// quitting, before the scenes unload. Once ended, the app never resumes.
class AppLifecycle {
public:
    void SetFocusLost(bool lost);
    void SetMinimised(bool minimised);
    // The system sent the app to the background (true) or brought it back (false).
    void SetSentToBackground(bool sent);

    // The session ends: the background step, then Engine::Quit.
    void Quit();
    // The system ends the app now: the background step and a flush of the store (the process
    // may be gone as soon as the event handler returns), then Engine::Quit.
    void Terminating();
    // The system is short of memory: Engine::LowMemory.
    void LowMemory();

    bool InBackground() const;

private:
    void Update();

    bool focusLost_ = false;
    bool minimised_ = false;
    bool sentToBackground_ = false;
    bool ended_ = false;
    bool paused_ = false;
};

}  // namespace engine
