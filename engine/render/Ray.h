#pragma once

#include "engine/core/Math.h"

namespace engine {

// A half line from `origin` along the unit vector `direction`.
struct Ray {
    Vec3 origin;
    Vec3 direction;

    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
