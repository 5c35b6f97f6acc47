#include "engine/platform/FrameLoop.h"

#include <SDL.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/AppWindow.h"

namespace engine {

namespace {

// As long as a hidden game waits for an event before looking again.
constexpr double kBackgroundEventWaitSeconds = 0.1;

double Now() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

// Sleeps most of the way, then spins the last millisecond or two: SDL_Delay is coarse.
void WaitUntil(double deadline) {
    for (double left = deadline - Now(); left > 0.0; left = deadline - Now()) {
        if (left > 0.002) {
            SDL_Delay(static_cast<Uint32>((left - 0.0015) * 1000.0));
        }
    }
}

// Hands the heap's free pages back to the system. The GL driver takes each frame's working
// memory from the main thread's heap and frees it when the frame is drawn (Mesa's software
// renderer bins a frame's triangles into 64 KiB blocks, 25 to 60 of them a frame, and frees
// many blocks of other sizes with them), and glibc keeps freed pages for later, so without
// this the resident heap climbs with the busiest frames seen so far: about 20 MiB over a
// half-hour window run. The pages go back after a frame that replaced the scene (a level ends,
// the next starts), when the old scene's objects have just been freed too and a few page faults
// in the next frame go unnoticed, and every kReturnInterval seconds of play, when the frame
// has kReturnSlack of its time left: a busy stretch of a level leaves the heap as wide as its
// busiest frame until the level ends otherwise (a half-hour run measured 2.6 MiB lower at its
// highest with it; the hand-back takes half a millisecond, 2.3 ms at most). Giving those
// blocks mappings of their own (a 64 KiB mmap threshold) keeps the heap narrow too, but
// measured 14-38% slower software-rendered frames. Other C libraries return freed memory by
// their own rules.
void ReturnFreePages() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

constexpr double kReturnInterval = 10.0;
constexpr double kReturnSlack = 0.004;

}  // namespace

int FrameLoop::Run(Engine& engine, AppWindow& window, int maxFrames) {
    int frames = 0;
    double last = Now();
    double lastReturn = last;
    while (!engine.QuitRequested() && (maxFrames < 0 || frames < maxFrames)) {
        // In the background the window waits a while for the next event, but not during a
        // quit's grace, whose frames run on at their pace.
        window.PumpEvents(engine.Quitting() ? 0.0 : kBackgroundEventWaitSeconds);
        if (engine.QuitRequested()) {
            break;
        }
        // A quit's grace runs frames even after the window has gone (closing it sends the app
        // to the background), so what must finish before the end can.
        if (window.InBackground() && !engine.Quitting()) {
            last = Now();
            continue;
        }
        double start = Now();
        const Scene* scene = &engine.Scenes().ActiveScene();
        engine.RunFrame(start - last);
        last = start;
        ++frames;
        const int rate = Time::TargetFrameRate();
        const bool replacedScene = &engine.Scenes().ActiveScene() != scene;
        const double drawn = Now();
        const bool slack = rate > 0 && start + 1.0 / rate - drawn >= kReturnSlack;
        if (replacedScene || (slack && drawn - lastReturn >= kReturnInterval)) {
            ReturnFreePages();
            lastReturn = Now();
        }
        if (rate > 0) {
            WaitUntil(start + 1.0 / rate);
        }
    }
    window.EndSession();
    return frames;
}

}  // namespace engine
