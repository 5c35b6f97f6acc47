/*
 * Takes SDL's initialised video subsystem as the sign of a window.
 */
#include "engine/platform/SimulatedAdNetwork.h"

#include <SDL.h>

namespace engine {

bool SimulatedAdNetwork::WindowShown() {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

}  // namespace engine
