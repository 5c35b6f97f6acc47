#pragma once

#include "engine/physics/ConvexShape.h"

namespace engine {

// Whether two world-space shapes share at least one point (touching counts). Sphere, capsule
// and box pairs have closed-form tests; pairs with a hull, and capsule against box, go through
// the GJK distance.
bool ShapesOverlap(const ConvexShape& a, const ConvexShape& b);

}  // namespace engine
