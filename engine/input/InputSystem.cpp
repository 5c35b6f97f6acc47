/*
 * Forwards the engine's frame hooks to the shared Input state, which is reset at both ends of the
 * system's life.
 */
#include "engine/input/InputSystem.h"

#include "engine/input/Input.h"

namespace engine {

InputSystem::InputSystem() {
    Input::Reset();
}

InputSystem::~InputSystem() {
    Input::Reset();
}

void InputSystem::BeginFrame() {
    Input::ApplyQueuedEvents();
}

void InputSystem::BeginExtraStep() {
    Input::ClearFrameEvents();
}

}  // namespace engine
