/*
 * Keeps a ball's radius and builds its world shape, taking absolute values of radius and scale, so
 * radius -0.5 under scale (1, -3, 2) gives 1.5.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace engine {

void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

ConvexShape SphereCollider::BuildWorldShape(const Transform& placement, const Vec3& centre) {
    Vec3 scale = glm::abs(placement.LossyScale());
    ConvexShape shape =
        ConvexShape::Sphere(centre, std::abs(radius_) * std::max({scale.x, scale.y, scale.z}));
    shape.rotation = placement.Rotation();
    return shape;
}

}  // namespace engine
