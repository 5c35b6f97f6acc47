#pragma once

#include "engine/physics/ConvexShape.h"

namespace engine {

// Whether the cores of two convex shapes (their radii left out) come within `margin` of each
// other, by the Gilbert-Johnson-Keerthi distance iteration on their support points. Exact for
// the polytope and segment cores used here up to float rounding; touching counts.
bool CoresWithin(const ConvexShape& a, const ConvexShape& b, float margin);

}  // namespace engine
