/*
 * Builds the world-space volumes that colliders and overlap queries share, and answers two
 * questions about them: the box around the whole volume, and the furthest core point along a
 * direction. The factories fill the fields their kind needs, and the two methods switch on that
 * kind. Bounds() includes the radius, while CoreSupport() leaves it to the caller.
 */
#include "engine/physics/ConvexShape.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

namespace engine {

ConvexShape ConvexShape::Sphere(const Vec3& centre, float radius) {
    ConvexShape shape;
    shape.kind = Kind::Sphere;
    shape.centre = centre;
    shape.pointA = centre;
    shape.pointB = centre;
    shape.radius = radius;
    return shape;
}

ConvexShape ConvexShape::Capsule(const Vec3& a, const Vec3& b, float radius) {
    ConvexShape shape;
    shape.kind = Kind::Capsule;
    shape.centre = (a + b) * 0.5f;
    shape.pointA = a;
    shape.pointB = b;
    shape.radius = radius;
    shape.axis = 1;
    Vec3 along = b - a;
    // This is a squared length, so segments up to 1e-6 long keep the identity rotation;
    // normalising a zero vector would put NaN into the frame.
    if (glm::dot(along, along) > 1e-12f) {
        shape.rotation = glm::rotation(kVec3Up, glm::normalize(along));
    }
    shape.axes = glm::mat3_cast(shape.rotation);
    return shape;
}

ConvexShape ConvexShape::Box(const Vec3& centre, const Quat& rotation, const Vec3& halfExtents) {
    ConvexShape shape;
    shape.kind = Kind::Box;
    shape.centre = centre;
    shape.rotation = rotation;
    shape.axes = glm::mat3_cast(rotation);
    shape.halfExtents = halfExtents;
    return shape;
}

ConvexShape ConvexShape::Hull(std::span<const Vec3> worldPoints, const Vec3& centre,
                              const Quat& rotation) {
    ConvexShape shape;
    shape.kind = Kind::Hull;
    shape.centre = centre;
    shape.rotation = rotation;
    shape.axes = glm::mat3_cast(rotation);
    // Only a view is stored: the caller's array must outlive the shape and must not be reallocated
    // meanwhile.
    shape.points = worldPoints;
    return shape;
}

Aabb ConvexShape::Bounds() const {
    switch (kind) {
        case Kind::Sphere:
        case Kind::Capsule: {
            Vec3 grow(radius);
            return {glm::min(pointA, pointB) - grow, glm::max(pointA, pointB) + grow};
        }
        case Kind::Box: {
            // Each axis adds its absolute share to the world extents. A box with half sizes of 1,
            // turned 45 degrees about z, reaches 0.707 + 0.707 = 1.414 in x and y, and 1 in z.
            Vec3 reach = glm::abs(axes[0]) * halfExtents.x + glm::abs(axes[1]) * halfExtents.y +
                         glm::abs(axes[2]) * halfExtents.z;
            return {centre - reach, centre + reach};
        }
        case Kind::Hull: {
            if (points.empty()) {
                return {centre, centre};
            }
            // Starting from a real point matters: a zero box would stretch the bounds to the world
            // origin.
            Aabb bounds{points[0], points[0]};
            for (const Vec3& point : points) {
                bounds.min = glm::min(bounds.min, point);
                bounds.max = glm::max(bounds.max, point);
            }
            return bounds;
        }
    }
    return {centre, centre};
}

Vec3 ConvexShape::CoreSupport(const Vec3& direction) const {
    switch (kind) {
        case Kind::Sphere:
            return centre;
        case Kind::Capsule:
            return glm::dot(pointB - pointA, direction) > 0 ? pointB : pointA;
        case Kind::Box: {
            Vec3 corner = centre;
            for (int i = 0; i < 3; ++i) {
                // The sign is chosen per axis, and zero counts as positive. Unturned half sizes
                // (1, 2, 3) with direction (1, -1, 0) give centre + (1, -2, 3).
                corner += axes[i] *
                          (glm::dot(axes[i], direction) >= 0 ? halfExtents[i] : -halfExtents[i]);
            }
            return corner;
        }
        case Kind::Hull: {
            if (points.empty()) {
                return centre;
            }
            // Reaches are only compared with each other, so the direction need not be normalised;
            // on a tie the earlier point stays.
            const Vec3* best = &points[0];
            float bestReach = glm::dot(*best, direction);
            for (const Vec3& point : points) {
                float reach = glm::dot(point, direction);
                if (reach > bestReach) {
                    bestReach = reach;
                    best = &point;
                }
            }
            return *best;
        }
    }
    return centre;
}

}  // namespace engine
