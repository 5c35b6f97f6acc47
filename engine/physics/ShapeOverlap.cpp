/*
 * Decides whether two convex volumes share a point, with touching counted as overlap.
 * ShapesOverlap picks a closed-form test for pairs of round shapes, for two boxes and for a sphere
 * with a box, and leaves every other pair to CoresWithin. Distances are compared squared, which
 * saves the square roots, and no state is kept between calls.
 */
#include "engine/physics/ShapeOverlap.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Gjk.h"

namespace engine {

namespace {

using Kind = ConvexShape::Kind;

bool IsRound(const ConvexShape& shape) {
    return shape.kind == Kind::Sphere || shape.kind == Kind::Capsule;
}

// Squared distance between segments p1q1 and p2q2 (Ericson, Real-Time Collision Detection,
// 5.1.9), degenerate segments included.
float SegmentSegmentDistanceSquared(const Vec3& p1, const Vec3& q1, const Vec3& p2,
                                    const Vec3& q2) {
    // Compared with squared lengths, so a segment shorter than about a millionth of a unit counts
    // as a point.
    constexpr float kTiny = 1e-12f;
    Vec3 d1 = q1 - p1;
    Vec3 d2 = q2 - p2;
    Vec3 r = p1 - p2;
    float a = glm::dot(d1, d1);
    float e = glm::dot(d2, d2);
    float f = glm::dot(d2, r);
    float s = 0;
    float t = 0;
    if (a <= kTiny && e <= kTiny) {
        return glm::dot(r, r);
    }
    if (a <= kTiny) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        float c = glm::dot(d1, r);
        if (e <= kTiny) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            float b = glm::dot(d1, d2);
            float denom = a * e - b * b;
            // Parallel segments make denom 0 and have no single nearest pair, so s starts at 0 and
            // t follows from it.
            s = denom > kTiny ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            // Clamping t moves the nearest point on the second segment, so s is worked out again.
            // For (0,0,0)-(2,0,0) and (3,1,0)-(5,1,0), t comes out as -1.5 and becomes 0, s
            // becomes 1, and the squared distance is 2.
            if (t < 0) {
                t = 0;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1) {
                t = 1;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    Vec3 gap = (p1 + d1 * s) - (p2 + d2 * t);
    return glm::dot(gap, gap);
}

// Reads a sphere as a segment of no length, so it has to carry its centre in both pointA and
// pointB.
bool RoundOverlapsRound(const ConvexShape& a, const ConvexShape& b) {
    float reach = a.radius + b.radius;
    return SegmentSegmentDistanceSquared(a.pointA, a.pointB, b.pointA, b.pointB) <= reach * reach;
}

// Sums how far the centre lies beyond the box along each axis; a centre inside gives 0 and
// overlaps. With half extents of 1 and an offset of (2, 0.5, 1.5) the sum is 1 + 0.25 = 1.25, so a
// radius of 1.2 reaches (1.44) and 1.1 does not (1.21). The axes must be of unit length and at
// right angles.
bool SphereOverlapsBox(const ConvexShape& sphere, const ConvexShape& box) {
    Vec3 offset = sphere.centre - box.centre;
    float distanceSquared = 0;
    for (int i = 0; i < 3; ++i) {
        float along = glm::dot(offset, box.axes[i]);
        float outside = std::abs(along) - box.halfExtents[i];
        if (outside > 0) {
            distanceSquared += outside * outside;
        }
    }
    return distanceSquared <= sphere.radius * sphere.radius;
}

// Separating-axis test of two oriented boxes: the 3 + 3 face normals and the 9 edge crosses
// (Ericson 4.4.1). The small slack keeps near-parallel edge crosses from giving false gaps.
bool BoxOverlapsBox(const ConvexShape& a, const ConvexShape& b) {
    constexpr float kSlack = 1e-6f;
    float rotation[3][3];
    float absRotation[3][3];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            rotation[i][j] = glm::dot(a.axes[i], b.axes[j]);
            absRotation[i][j] = std::abs(rotation[i][j]) + kSlack;
        }
    }
    Vec3 offset = b.centre - a.centre;
    // The offset in a's axes; with rotation holding b's axes in the same frame, every test below
    // works there.
    Vec3 t{glm::dot(offset, a.axes[0]), glm::dot(offset, a.axes[1]), glm::dot(offset, a.axes[2])};
    const Vec3& ea = a.halfExtents;
    const Vec3& eb = b.halfExtents;
    // Along each face normal of a, the boxes are apart when the centres are further than both half
    // widths together: two aligned boxes with half extents of 1 are separate at 2.5, as the sum is
    // about 2.
    for (int i = 0; i < 3; ++i) {
        float ra = ea[i];
        float rb =
            eb[0] * absRotation[i][0] + eb[1] * absRotation[i][1] + eb[2] * absRotation[i][2];
        if (std::abs(t[i]) > ra + rb) {
            return false;
        }
    }
    for (int j = 0; j < 3; ++j) {
        float ra =
            ea[0] * absRotation[0][j] + ea[1] * absRotation[1][j] + ea[2] * absRotation[2][j];
        float rb = eb[j];
        float along = t[0] * rotation[0][j] + t[1] * rotation[1][j] + t[2] * rotation[2][j];
        if (std::abs(along) > ra + rb) {
            return false;
        }
    }
    // The axis is a's edge i crossed with b's edge j. It is not of unit length, but both sides of
    // the comparison scale alike, so no division is needed.
    for (int i = 0; i < 3; ++i) {
        int i1 = (i + 1) % 3;
        int i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            int j1 = (j + 1) % 3;
            int j2 = (j + 2) % 3;
            float ra = ea[i1] * absRotation[i2][j] + ea[i2] * absRotation[i1][j];
            float rb = eb[j1] * absRotation[i][j2] + eb[j2] * absRotation[i][j1];
            float along = t[i2] * rotation[i1][j] - t[i1] * rotation[i2][j];
            if (std::abs(along) > ra + rb) {
                return false;
            }
        }
    }
    // For two boxes these 15 axes are enough: if none separates them, they overlap.
    return true;
}

}  // namespace

bool ShapesOverlap(const ConvexShape& a, const ConvexShape& b) {
    if ((a.kind == Kind::Hull && a.points.empty()) || (b.kind == Kind::Hull && b.points.empty())) {
        return false;  // a mesh collider without points has no volume
    }
    if (IsRound(a) && IsRound(b)) {
        return RoundOverlapsRound(a, b);
    }
    if (a.kind == Kind::Box && b.kind == Kind::Box) {
        return BoxOverlapsBox(a, b);
    }
    if (a.kind == Kind::Sphere && b.kind == Kind::Box) {
        return SphereOverlapsBox(a, b);
    }
    if (a.kind == Kind::Box && b.kind == Kind::Sphere) {
        return SphereOverlapsBox(b, a);
    }
    // Left are hulls with anything and capsules with boxes. The radii are added up as the gap
    // allowed between the two cores.
    return CoresWithin(a, b, a.radius + b.radius);
}

}  // namespace engine
