/*
 * Turns local edge lengths into a world-space box, halving them for the shape and dropping the
 * signs a mirroring scale brings.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/Transform.h"

namespace engine {

void BoxCollider::SetSize(const Vec3& size) {
    size_ = size;
    ShapeChanged();
}

ConvexShape BoxCollider::BuildWorldShape(const Transform& placement, const Vec3& centre) {
    return ConvexShape::Box(centre, placement.Rotation(),
                            glm::abs(size_ * placement.LossyScale()) * 0.5f);
}

}  // namespace engine
