#pragma once

#include "engine/core/Math.h"

namespace engine {

// An axis-aligned box, as min and max corners. An empty box (the default) has min > max and
// grows to hold the first point added.
struct Bounds {
    Vec3 min{kInfinity, kInfinity, kInfinity};
    Vec3 max{-kInfinity, -kInfinity, -kInfinity};

    static Bounds FromCenterAndSize(const Vec3& center, const Vec3& size) {
        return {center - size * 0.5f, center + size * 0.5f};
    }

    bool IsEmpty() const { return min.x > max.x; }
    Vec3 Center() const { return (min + max) * 0.5f; }
    Vec3 Size() const { return max - min; }
    // Half the size along each axis.
    Vec3 Extents() const { return (max - min) * 0.5f; }

    void Encapsulate(const Vec3& point) {
        min = glm::min(min, point);
        max = glm::max(max, point);
    }
    bool Contains(const Vec3& point) const {
        return glm::all(glm::greaterThanEqual(point, min)) &&
               glm::all(glm::lessThanEqual(point, max));
    }
    // The axis-aligned box around this box after `matrix` moved, turned and scaled it.
    Bounds Transformed(const Mat4& matrix) const;
};

}  // namespace engine
