#pragma once

#include <span>

#include <glm/mat3x3.hpp>

#include "engine/core/Math.h"

namespace engine {

// An axis-aligned box in world space.
struct Aabb {
    Vec3 min{0.0f};
    Vec3 max{0.0f};

    bool Overlaps(const Aabb& other) const {
        return min.x <= other.max.x && other.min.x <= max.x && min.y <= other.max.y &&
               other.min.y <= max.y && min.z <= other.max.z && other.min.z <= max.z;
    }
};

// A collider or a query volume in world space: a convex core (a point, a segment, a box or a
// set of points standing for their convex hull) grown by `radius`. Plain data, no ownership:
// a hull's points belong to whoever made the shape.
struct ConvexShape {
    enum class Kind { Sphere, Capsule, Box, Hull };

    Kind kind = Kind::Sphere;
    // The shape's frame: the sphere, box or capsule centre (a hull's reference point) and the
    // rotation of its object. Box axes are the columns of `axes`, the same rotation as a matrix.
    Vec3 centre{0.0f};
    Quat rotation{1, 0, 0, 0};
    glm::mat3 axes{1.0f};
    Vec3 halfExtents{0.0f};  // box
    Vec3 pointA{0.0f};       // capsule segment (equal to the centre for a sphere)
    Vec3 pointB{0.0f};
    int axis = 1;  // capsule: the local axis (0 x, 1 y, 2 z) its segment runs along
    float radius = 0.0f;
    std::span<const Vec3> points;  // hull, in world space

    static ConvexShape Sphere(const Vec3& centre, float radius);
    // A capsule whose segment runs from a to b; its frame turns local +y onto the segment.
    static ConvexShape Capsule(const Vec3& a, const Vec3& b, float radius);
    static ConvexShape Box(const Vec3& centre, const Quat& rotation, const Vec3& halfExtents);
    static ConvexShape Hull(std::span<const Vec3> worldPoints, const Vec3& centre,
                            const Quat& rotation);

    Aabb Bounds() const;
    // The point of the core furthest along `direction` (the radius not included).
    Vec3 CoreSupport(const Vec3& direction) const;
};

}  // namespace engine
