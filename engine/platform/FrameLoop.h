#pragma once

namespace engine {

class AppWindow;
class Engine;

// The desktop main loop: pumps the window's events, runs one engine frame with the real time
// that passed, and holds the loop to Time::TargetFrameRate when one is set (vsync paces it
// otherwise). No frames run while the app is in the background; the clock does not count the
// time spent there as a frame's delta, except during a quit's grace (Engine::Quit), which runs
// its frames whatever the window's state. However the loop ends, the window then takes the
// background step (AppWindow::EndSession), so a session that ends by quitting saves and
// schedules what a trip to the background does.
class FrameLoop {
public:
    // Runs until the engine quits or `maxFrames` frames have run (no limit when negative);
    // returns the frames run.
    static int Run(Engine& engine, AppWindow& window, int maxFrames = -1);
};

}  // namespace engine
