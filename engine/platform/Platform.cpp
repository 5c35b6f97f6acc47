/*
 * Sends an address to the installed handler if there is one, else to SDL, and reports success as a
 * bool.
 */
#include "engine/platform/Platform.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {

namespace {

Platform::UrlHandler& Handler() {
    static Platform::UrlHandler handler;
    return handler;
}

}  // namespace

bool Platform::OpenURL(const std::string& address) {
    if (address.empty()) {
        return false;
    }
    // The handler's own result goes back unchanged; a false from it is not logged here, unlike an
    // SDL failure.
    if (Handler()) {
        return Handler()(address);
    }
    if (SDL_OpenURL(address.c_str()) != 0) {
        LogError("cannot open the address " + address + ": " + SDL_GetError());
        return false;
    }
    return true;
}

void Platform::SetUrlHandler(UrlHandler handler) {
    Handler() = std::move(handler);
}

}  // namespace engine
