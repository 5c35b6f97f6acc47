#pragma once

#include "engine/core/Component.h"

namespace engine {

// Clips everything below its object to the object's rectangle, as a window onto a longer list:
// the children are drawn only inside the rectangle's bounds on screen (the axis-aligned box
// around its corners) and take presses only there; a graphic wholly outside is not drawn at
// all. The object's own graphics are not clipped. A mask inside a mask clips to both. Needs a
// RectTransform on the same object.
class RectMask final : public Component {};

}  // namespace engine
