#include "engine/platform/FrameLoop.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/platform/AppWindow.h"
#include "engine/platform/web/PageHistory.h"
#include "engine/platform/web/PageSafeArea.h"
#include "engine/platform/web/PersistentFiles.h"
#include "engine/render/Screen.h"
#include "engine/storage/KeyValueStore.h"

namespace engine {

namespace {

double Now() {
    return emscripten_get_now() / 1000.0;
}

// After every frame in which the store flushed, the player's files go on to the browser's
// storage: a flush reaches only the page's memory until then.
class PersistAfterFlush : public EngineSystem {
public:
    void EndFrame() override {
        const bool unflushed = KeyValueStore::Current().HasUnflushedWrites();
        if (hadUnflushed_ && !unflushed) {
            PersistentFiles::Save();
        }
        hadUnflushed_ = unflushed;
    }

private:
    bool hadUnflushed_ = false;
};

// The loop's state lives as long as the page: the browser calls RunOneFrame after Run has
// gone.
struct Loop {
    Engine* engine = nullptr;
    AppWindow* window = nullptr;
    int maxFrames = -1;
    int frames = 0;
    double last = 0.0;
    PersistAfterFlush persist;
    int width = -1;  // the screen's size when the safe area was last read
    int height = -1;
};

// The page's safe area changes with the screen's size (the phone turned, the browser's bars
// came or went).
void FollowSafeArea(Loop& loop) {
    if (Screen::Width() == loop.width && Screen::Height() == loop.height) {
        return;
    }
    loop.width = Screen::Width();
    loop.height = Screen::Height();
    Screen::SetSafeArea(PageSafeArea::Read());
}

void End(Loop& loop) {
    emscripten_cancel_main_loop();
    loop.window->EndSession();
    PersistentFiles::Save();
    // The game quit (YES to "Quit Tarnwick?"), as an app leaves for the phone's home screen:
    // the browser goes back to the page before. A frame count running out only stops.
    if (loop.engine->QuitRequested()) {
        PageHistory::Leave();
    }
}

void RunOneFrame(void* data) {
    Loop& loop = *static_cast<Loop*>(data);
    loop.window->PumpEvents(0.0);
    FollowSafeArea(loop);
    if (!loop.engine->QuitRequested()) {
        const double start = Now();
        if (!loop.window->InBackground()) {
            loop.engine->RunFrame(start - loop.last);
            ++loop.frames;
        }
        loop.last = start;
    }
    if (loop.engine->QuitRequested() || (loop.maxFrames >= 0 && loop.frames >= loop.maxFrames)) {
        End(loop);
    }
}

// A hidden page gets no more frames (the browser stops them) and may be closed without a
// word, so the app's background step runs at once, from the browser's event, and the flushed
// store goes to the browser's storage; a shown page comes back to the foreground the same way.
EM_BOOL OnVisibilityChange(int, const EmscriptenVisibilityChangeEvent* event, void* data) {
    Loop& loop = *static_cast<Loop*>(data);
    SDL_Event app{};
    app.type = event->hidden ? SDL_APP_DIDENTERBACKGROUND : SDL_APP_DIDENTERFOREGROUND;
    SDL_PushEvent(&app);
    loop.window->PumpEvents(0.0);
    if (event->hidden) {
        PersistentFiles::Save();
    }
    loop.last = Now();
    return EM_FALSE;
}

}  // namespace

int FrameLoop::Run(Engine& engine, AppWindow& window, int maxFrames) {
    auto* loop = new Loop{&engine, &window, maxFrames, 0, Now(), {}, -1, -1};
    engine.AddSystem(loop->persist);
    emscripten_set_visibilitychange_callback(loop, EM_FALSE, &OnVisibilityChange);
    PageHistory::Guard();
    // The browser calls the frame at each display refresh; this call does not return.
    emscripten_set_main_loop_arg(&RunOneFrame, loop, 0, EM_TRUE);
    return loop->frames;
}

}  // namespace engine
