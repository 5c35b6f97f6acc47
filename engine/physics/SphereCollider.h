#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A ball around Center(). Under a non-uniform scale it stays round, with the radius scaled by
// the largest axis.
class SphereCollider : public Collider {
public:
    float Radius() const { return radius_; }
    void SetRadius(float radius);

protected:
    ConvexShape BuildWorldShape(const Transform& placement, const Vec3& centre) override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
