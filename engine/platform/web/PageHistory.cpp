#include "engine/platform/web/PageHistory.h"

#include <SDL.h>
#include <emscripten.h>

namespace engine {

namespace {

// The state of the page's own entry; a reload on it finds it there already and adds no other.
EM_JS(void, PageGuardHistory, (), {
    const state = {tarnwickBackGuard : true};
    const onGuard = function() {
        return history.state && history.state.tarnwickBackGuard;
    };
    const page = Module.tarnwickHistory = {leaving : false};
    const kinds = [ "touchend", "mousedown", "keydown" ];
    const arm = function() {
        for (const kind of kinds) {
            window.removeEventListener(kind, arm, true);
        }
        if (!onGuard()) {
            history.pushState(state, "");
        }
    };
    for (const kind of kinds) {
        window.addEventListener(kind, arm, true);
    }
    window.addEventListener(
        "popstate", function() {
            if (page.leaving || onGuard()) {
                return;
            }
            history.pushState(state, "");
            Module._tarnwick_page_back();
        });
});

// Leaving waits for the player's data to reach IndexedDB (PersistentFiles::Save's copy, under
// way while Module.tarnwickSaving is set): a page going away may cut the copy off.
EM_JS(void, PageLeaveHistory, (), {
    Module.tarnwickHistory.leaving = true;
    const leave = function() {
        if (Module.tarnwickSaving || Module.tarnwickSaveAgain) {
            setTimeout(leave, 50);
            return;
        }
        const onGuard = history.state && history.state.tarnwickBackGuard;
        history.go(onGuard ? -2 : -1);
    };
    leave();
});

void PushBackKey(Uint32 type) {
    SDL_Event key{};
    key.type = type;
    key.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    key.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
    key.key.keysym.sym = SDLK_AC_BACK;
    SDL_PushEvent(&key);
}

}  // namespace

void PageHistory::Guard() {
    PageGuardHistory();
}

void PageHistory::Leave() {
    PageLeaveHistory();
}

}  // namespace engine

// The page calls this when the browser went back off the page's own entry: a press and a
// release of the back key, read by the next frame as any key.
extern "C" EMSCRIPTEN_KEEPALIVE void tarnwick_page_back() {
    engine::PushBackKey(SDL_KEYDOWN);
    engine::PushBackKey(SDL_KEYUP);
}
