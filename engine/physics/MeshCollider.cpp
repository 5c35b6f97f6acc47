/*
 * Reduces a point set to its hull corners once, when it is set, so that each later rebuild
 * transforms and each support search scans fewer points. Local corners stay in points_, and
 * worldPoints_ holds their transformed copies for the shape.
 */
#include "engine/physics/MeshCollider.h"

#include <LinearMath/btConvexHullComputer.h>

#include "engine/core/Transform.h"

namespace engine {

namespace {

// The corners of the convex hull of `points`; the points themselves when they span no volume.
std::vector<Vec3> HullCorners(std::vector<Vec3> points) {
    if (points.size() < 5) {
        return points;
    }
    btConvexHullComputer hull;
    if (hull.compute(&points[0].x, sizeof(Vec3), static_cast<int>(points.size()), 0, 0) < 0 ||
        hull.vertices.size() < 4) {
        return points;
    }
    std::vector<Vec3> corners;
    corners.reserve(static_cast<std::size_t>(hull.vertices.size()));
    for (int i = 0; i < hull.vertices.size(); ++i) {
        const btVector3& v = hull.vertices[i];
        corners.emplace_back(v.x(), v.y(), v.z());
    }
    return corners;
}

}  // namespace

void MeshCollider::SetPoints(std::vector<Vec3> points) {
    points_ = HullCorners(std::move(points));
    // Sized here so that rebuilding writes in place without allocating.
    worldPoints_.resize(points_.size());
    ShapeChanged();
}

ConvexShape MeshCollider::BuildWorldShape(const Transform& placement, const Vec3& centre) {
    const Mat4& toWorld = placement.LocalToWorld();
    for (std::size_t i = 0; i < points_.size(); ++i) {
        // The offset is added before the matrix, so it turns and scales with the object.
        worldPoints_[i] = Vec3(toWorld * Vec4(points_[i] + Center(), 1.0f));
    }
    // The shape views worldPoints_, so the next rebuild overwrites the points an earlier shape
    // refers to.
    return ConvexShape::Hull(worldPoints_, centre, placement.Rotation());
}

}  // namespace engine
