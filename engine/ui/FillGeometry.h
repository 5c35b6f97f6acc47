#pragma once

#include "engine/core/Math.h"
#include "engine/ui/UiRect.h"

namespace engine {

// How a filled image shows part of itself (a time bar, a cooldown ring).
enum class FillMethod { Horizontal, Vertical, Radial360 };

// Where the fill starts: Left or Right for a horizontal fill, Bottom or Top for a vertical one,
// and for a radial fill the edge whose middle the sweep starts from.
enum class FillOrigin { Left, Right, Bottom, Top };

// The shapes of partly filled images, in the image's own space.
class FillGeometry {
public:
    // The most points RadialPolygon writes.
    static constexpr int kMaxRadialPoints = 7;

    // The part of `rect` a linear fill of `amount` (0 to 1) covers. `fractionMin` and
    // `fractionMax` receive that part's corners as fractions of `rect` (for texture mapping).
    static UiRect LinearRect(const UiRect& rect, FillMethod method, FillOrigin origin, float amount,
                             Vec2* fractionMin, Vec2* fractionMax);

    // The part of `rect` a radial sweep of `amount` x 360 degrees covers, from the centre,
    // starting at the middle of the `origin` edge: a convex fan, centre first, then points on
    // the rectangle's edge in sweep order. Returns the number of points (0 when nothing shows).
    static int RadialPolygon(const UiRect& rect, FillOrigin origin, bool clockwise, float amount,
                             Vec2 points[kMaxRadialPoints]);
};

}  // namespace engine
