/*
 * Lets one finger at a time feed Input's pointer queue, with steering_ holding that finger from
 * its touch-down to its lift.
 */
#include "engine/input/TouchPointer.h"

#include "engine/input/Input.h"

namespace engine {

void TouchPointer::FingerDown(const Finger& finger, const Vec2& position) {
    if (steering_) {
        return;
    }
    steering_ = finger;
    Input::QueuePointerDown(position);
}

void TouchPointer::FingerMove(const Finger& finger, const Vec2& position) {
    if (Steers(finger)) {
        Input::QueuePointerMove(position);
    }
}

void TouchPointer::FingerUp(const Finger& finger, const Vec2& position) {
    if (Steers(finger)) {
        // Frees the slot, so the next FingerDown from any finger can steer.
        steering_.reset();
        Input::QueuePointerUp(position);
    }
}

}  // namespace engine
