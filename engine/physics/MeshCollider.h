#pragma once

#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

// The convex hull of a set of points in the object's local space, such as a mesh's vertices
// (offset by Center()). Only the hull's corners are kept. Without points it finds nothing.
class MeshCollider : public Collider {
public:
    void SetPoints(std::vector<Vec3> points);
    // The hull's corners, in the object's local space.
    const std::vector<Vec3>& Points() const { return points_; }

protected:
    ConvexShape BuildWorldShape(const Transform& placement, const Vec3& centre) override;

private:
    std::vector<Vec3> points_;
    std::vector<Vec3> worldPoints_;
};

}  // namespace engine
