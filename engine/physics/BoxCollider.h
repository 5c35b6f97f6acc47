#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A box around Center(), turned with its object.
class BoxCollider : public Collider {
public:
    // Full edge lengths in the object's local space (default 1 x 1 x 1).
    const Vec3& Size() const { return size_; }
    void SetSize(const Vec3& size);

protected:
    ConvexShape BuildWorldShape(const Transform& placement, const Vec3& centre) override;

private:
    Vec3 size_{1.0f};
};

}  // namespace engine
