/*
 * Turns a capsule's local sizes and axis into a world-space segment with a radius; setters store a
 * value and report it through ShapeChanged().
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace engine {

void CapsuleCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    height_ = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(Direction direction) {
    direction_ = direction;
    ShapeChanged();
}

ConvexShape CapsuleCollider::BuildWorldShape(const Transform& placement, const Vec3& centre) {
    int axis = static_cast<int>(direction_);
    Vec3 scale = glm::abs(placement.LossyScale());
    // The larger scale across the axis wins, which keeps the section round.
    float radius = std::abs(radius_) * std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    // At unit scale, radius 0.5 and height 2 give 1 - 0.5 = 0.5; height 0.8 gives -0.1, clamped to
    // 0.
    float halfSegment = std::max(0.0f, std::abs(height_) * scale[axis] * 0.5f - radius);
    Quat rotation = placement.Rotation();
    Vec3 localAxis{0.0f};
    localAxis[axis] = 1.0f;
    Vec3 along = rotation * localAxis * halfSegment;

    ConvexShape shape = ConvexShape::Capsule(centre - along, centre + along, radius);
    // Capsule() derives its frame from the segment, which has no direction for a ball, so the
    // object's frame replaces it.
    shape.rotation = rotation;
    shape.axes = glm::mat3_cast(rotation);
    shape.axis = axis;
    return shape;
}

}  // namespace engine
