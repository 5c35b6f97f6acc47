#include "engine/physics/Gjk.h"

namespace engine {

namespace {

// Vertices of the current simplex of the Minkowski difference a - b (at most a tetrahedron).
struct Simplex {
    Vec3 points[4];
    int count = 0;
};

// The simplex made of the vertices `corners[i]` of `from` whose bit i is set in `mask`.
Simplex Masked(const Simplex& from, const int* corners, int mask) {
    Simplex kept;
    for (int i = 0; i < 3; ++i) {
        if (mask & (1 << i)) {
            kept.points[kept.count++] = from.points[corners[i]];
        }
    }
    return kept;
}

float LengthSquared(const Vec3& v) {
    return glm::dot(v, v);
}

// Closest point to the origin on segment ab; `keep` receives the vertices that span it.
Vec3 ClosestOnSegment(const Vec3& a, const Vec3& b, int& keepMask) {
    Vec3 ab = b - a;
    float t = -glm::dot(a, ab);
    float lengthSquared = LengthSquared(ab);
    if (t <= 0 || lengthSquared <= 0) {
        keepMask = 1;
        return a;
    }
    if (t >= lengthSquared) {
        keepMask = 2;
        return b;
    }
    keepMask = 3;
    return a + ab * (t / lengthSquared);
}

// Closest point to the origin on triangle abc (the Voronoi-region walk of Ericson's Real-Time
// Collision Detection, 5.1.5); `keepMask` gets bit i for each vertex spanning the answer.
Vec3 ClosestOnTriangle(const Vec3& a, const Vec3& b, const Vec3& c, int& keepMask) {
    Vec3 ab = b - a;
    Vec3 ac = c - a;
    Vec3 ap = -a;
    float d1 = glm::dot(ab, ap);
    float d2 = glm::dot(ac, ap);
    if (d1 <= 0 && d2 <= 0) {
        keepMask = 1;
        return a;
    }
    Vec3 bp = -b;
    float d3 = glm::dot(ab, bp);
    float d4 = glm::dot(ac, bp);
    if (d3 >= 0 && d4 <= d3) {
        keepMask = 2;
        return b;
    }
    float vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0) {
        keepMask = 3;
        return a + ab * (d1 / (d1 - d3));
    }
    Vec3 cp = -c;
    float d5 = glm::dot(ab, cp);
    float d6 = glm::dot(ac, cp);
    if (d6 >= 0 && d5 <= d6) {
        keepMask = 4;
        return c;
    }
    float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) {
        keepMask = 5;
        return a + ac * (d2 / (d2 - d6));
    }
    float va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) {
        keepMask = 6;
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    }
    float sum = va + vb + vc;
    if (sum <= 1e-30f) {
        // A sliver: the answer lies on one of its edges.
        int maskAB = 0;
        int maskAC = 0;
        int maskBC = 0;
        Vec3 onAB = ClosestOnSegment(a, b, maskAB);
        Vec3 onAC = ClosestOnSegment(a, c, maskAC);
        Vec3 onBC = ClosestOnSegment(b, c, maskBC);
        Vec3 best = onAB;
        keepMask = maskAB;
        if (LengthSquared(onAC) < LengthSquared(best)) {
            best = onAC;
            keepMask = (maskAC & 1) | ((maskAC & 2) << 1);
        }
        if (LengthSquared(onBC) < LengthSquared(best)) {
            best = onBC;
            keepMask = maskBC << 1;
        }
        return best;
    }
    keepMask = 7;
    return a + ab * (vb / sum) + ac * (vc / sum);
}

// Whether the origin lies on the far side of plane abc from d (or the tetrahedron is flat, in
// which case the face must be looked at).
bool OriginOutsideFace(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d) {
    Vec3 normal = glm::cross(b - a, c - a);
    float signOrigin = glm::dot(-a, normal);
    float signD = glm::dot(d - a, normal);
    if (signD * signD <= 1e-12f * LengthSquared(normal) * LengthSquared(d - a)) {
        return true;
    }
    return signOrigin * signD < 0;
}

// Replaces the simplex by the smallest face of it that holds its closest point to the origin
// and returns that point. A tetrahedron holding the origin stays whole and gives zero.
Vec3 ReduceToClosest(Simplex& simplex) {
    static constexpr int kInOrder[3] = {0, 1, 2};
    const Vec3* p = simplex.points;
    int mask = 0;
    switch (simplex.count) {
        case 1:
            return p[0];
        case 2: {
            Vec3 closest = ClosestOnSegment(p[0], p[1], mask);
            simplex = Masked(simplex, kInOrder, mask);
            return closest;
        }
        case 3: {
            Vec3 closest = ClosestOnTriangle(p[0], p[1], p[2], mask);
            simplex = Masked(simplex, kInOrder, mask);
            return closest;
        }
        default: {
            static constexpr int kFaces[4][4] = {
                {0, 1, 2, 3}, {0, 1, 3, 2}, {0, 2, 3, 1}, {1, 2, 3, 0}};
            bool anyOutside = false;
            float bestDistance = kInfinity;
            Vec3 best{0.0f};
            Simplex bestSimplex;
            for (const auto& face : kFaces) {
                if (!OriginOutsideFace(p[face[0]], p[face[1]], p[face[2]], p[face[3]])) {
                    continue;
                }
                anyOutside = true;
                Vec3 closest = ClosestOnTriangle(p[face[0]], p[face[1]], p[face[2]], mask);
                float distance = LengthSquared(closest);
                if (distance < bestDistance) {
                    bestDistance = distance;
                    best = closest;
                    bestSimplex = Masked(simplex, face, mask);
                }
            }
            if (!anyOutside) {
                return Vec3{0.0f};
            }
            simplex = bestSimplex;
            return best;
        }
    }
}

Vec3 DifferenceSupport(const ConvexShape& a, const ConvexShape& b, const Vec3& direction) {
    return a.CoreSupport(direction) - b.CoreSupport(-direction);
}

}  // namespace

bool CoresWithin(const ConvexShape& a, const ConvexShape& b, float margin) {
    constexpr int kMaxIterations = 64;
    const float marginSquared = margin * margin;
    Vec3 start = a.centre - b.centre;
    if (LengthSquared(start) <= 0) {
        start = kVec3Right;
    }
    Simplex simplex;
    Vec3 v = DifferenceSupport(a, b, -start);
    simplex.points[simplex.count++] = v;
    for (int iteration = 0; iteration < kMaxIterations; ++iteration) {
        float vv = LengthSquared(v);
        if (vv <= marginSquared) {
            // A point of a - b lies within the margin: the true distance is no larger.
            return true;
        }
        Vec3 w = DifferenceSupport(a, b, -v);
        float vw = glm::dot(v, w);
        // Every point of a - b lies beyond the plane through w normal to v: vw / |v| is a lower
        // bound of the distance.
        if (vw > 0 && vw * vw > marginSquared * vv) {
            return false;
        }
        if (vv - vw <= 1e-6f * vv) {
            // No more progress: |v| is the distance, and it exceeds the margin.
            return false;
        }
        for (int i = 0; i < simplex.count; ++i) {
            if (simplex.points[i] == w) {
                return false;
            }
        }
        simplex.points[simplex.count++] = w;
        v = ReduceToClosest(simplex);
        if (simplex.count == 4) {
            return true;  // the origin is inside: the cores overlap
        }
    }
    return LengthSquared(v) <= marginSquared;
}

}  // namespace engine
