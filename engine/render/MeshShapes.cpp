// The procedural shapes of Mesh.

#include <algorithm>
#include <cmath>

#include "engine/render/Mesh.h"

namespace engine {

namespace {

// Collects vertices and triangles for one shape.
class ShapeBuilder {
public:
    // Returns the new vertex's index, which callers keep to name corners in Triangle and Quad. The
    // colour is not given, so it stays at its white default.
    uint32_t Add(const Vec3& position, const Vec3& normal, const Vec2& uv) {
        vertices_.push_back({position, normal, uv});
        return static_cast<uint32_t>(vertices_.size() - 1);
    }
    void Triangle(uint32_t a, uint32_t b, uint32_t c) {
        indices_.insert(indices_.end(), {a, b, c});
    }
    // The corners must follow one another around the outline, since the quad is split along the
    // a-c diagonal. Either direction will do, because the Mesh constructor orients every triangle
    // by its normals.
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    // A grid of (columns + 1) x (rows + 1) vertices added from `first`, row by row.
    void GridQuads(uint32_t first, int columns, int rows) {
        // A row holds columns + 1 vertices, one more than its quads. With 2 columns, the vertex at
        // column 1 of row 1 is first + 1 * 3 + 1 = first + 4.
        auto at = [&](int column, int row) {
            return first + static_cast<uint32_t>(row * (columns + 1) + column);
        };
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                Quad(at(column, row), at(column + 1, row), at(column + 1, row + 1),
                     at(column, row + 1));
            }
        }
    }
    // A flat disc cap: a fan around the centre at `height`, facing `normal`.
    void Disc(float radius, float height, int sides, const Vec3& normal) {
        // The cap gets vertices of its own instead of sharing the side's, so its flat normal
        // leaves a sharp rim.
        uint32_t center = Add({0, height, 0}, normal, {0.5f, 0.5f});
        uint32_t first = static_cast<uint32_t>(vertices_.size());
        for (int i = 0; i < sides; ++i) {
            float angle = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(sides);
            Vec2 onCircle{std::cos(angle), std::sin(angle)};
            // Scaling by 0.5 and adding 0.5 takes circle coordinates from -1..1 to 0..1, so the
            // cap shows a round cut from the middle of the texture.
            Add({onCircle.x * radius, height, onCircle.y * radius}, normal, onCircle * 0.5f + 0.5f);
        }
        for (int i = 0; i < sides; ++i) {
            // The remainder closes the fan: with 6 sides, the last triangle joins rim vertex 5 to
            // (5 + 1) % 6 = 0.
            Triangle(center, first + static_cast<uint32_t>(i),
                     first + static_cast<uint32_t>((i + 1) % sides));
        }
    }
    // Moves the collected arrays out, so a builder serves for one shape only.
    std::shared_ptr<Mesh> Build() {
        return std::make_shared<Mesh>(std::move(vertices_), std::move(indices_));
    }

private:
    std::vector<MeshVertex> vertices_;
    std::vector<uint32_t> indices_;
};

// One side of a box: its outward direction and the two in-plane axes along which its vertices and
// texture coordinates are laid out. All three are unit vectors along the main axes, which lets the
// builders pick out a single extent with a dot product.
struct Face {
    Vec3 normal;
    Vec3 u;
    Vec3 v;
};

// RoundedBox finds a side's face by its bit number, so changing the order here would make
// `leftOut` drop the wrong sides.
const Face kBoxFaces[6] = {
    {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
    {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
    {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
};

// With a unit axis as one argument this picks the matching component of the other, whatever the
// axis's sign: (0, 0, -1) and (1, 2, 3) give 3.
float AbsDot(const Vec3& a, const Vec3& b) {
    return std::abs(glm::dot(a, b));
}

// Grid coordinates across one face of a rounded box along an axis of half size `half`: the
// flat middle in one step, each rounded edge in `segments` steps of equal angle.
std::vector<float> RoundedAxis(float half, float radius, int segments) {
    // Returns 2 * segments + 2 ascending values from -half to half. The tangent spaces them so
    // that, seen from the rounding's centre, the steps cover equal angles up to 45 degrees, where
    // the neighbouring face takes over. Half 1, radius 0.2 and 2 segments give -1, -0.883, -0.8,
    // 0.8, 0.883, 1.
    float inner = half - radius;
    std::vector<float> steps;
    for (int k = segments; k >= 1; --k) {
        float angle = 0.25f * kPi * static_cast<float>(k) / static_cast<float>(segments);
        steps.push_back(-(inner + radius * std::tan(angle)));
    }
    steps.push_back(-inner);
    steps.push_back(inner);
    for (int k = 1; k <= segments; ++k) {
        float angle = 0.25f * kPi * static_cast<float>(k) / static_cast<float>(segments);
        steps.push_back(inner + radius * std::tan(angle));
    }
    return steps;
}

// Tells whether the corner at position `at` of the ring can be cut off: it must turn left, and no
// other remaining point may lie in or on the triangle it forms with its two neighbours. `ring`
// holds indices into `points`, and the neighbours wrap around its ends.
bool IsEar(const std::vector<Vec2>& points, const std::vector<int>& ring, std::size_t at) {
    std::size_t count = ring.size();
    const Vec2& a = points[ring[(at + count - 1) % count]];
    const Vec2& b = points[ring[at]];
    const Vec2& c = points[ring[(at + 1) % count]];
    auto cross = [](const Vec2& p, const Vec2& q, const Vec2& r) {
        return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
    };
    // Zero is refused too, so a corner on a straight line is not taken as an ear.
    if (cross(a, b, c) <= 0.0f) {
        return false;  // a reflex corner
    }
    for (int index : ring) {
        const Vec2& p = points[index];
        // Compares addresses, not coordinates, so only the triangle's own corners are passed over;
        // another point at the same place still blocks the ear.
        if (&p == &a || &p == &b || &p == &c) {
            continue;
        }
        // For a counter-clockwise triangle, a point on the left of or on all three edges is inside
        // or on the border.
        if (cross(a, b, p) >= 0.0f && cross(b, c, p) >= 0.0f && cross(c, a, p) >= 0.0f) {
            return false;
        }
    }
    return true;
}

// Ear clipping of a counter-clockwise simple polygon: triangles as index triples.
std::vector<int> Triangulate(const std::vector<Vec2>& points) {
    std::vector<int> ring(points.size());
    for (std::size_t i = 0; i < ring.size(); ++i) {
        ring[i] = static_cast<int>(i);
    }
    std::vector<int> triangles;
    // Each pass emits one triangle and removes its middle corner, so the loop ends and n points
    // yield n - 2 triangles: a pentagon loses two corners here and its last three form the third
    // triangle.
    while (ring.size() > 3) {
        std::size_t ear = 0;
        while (ear < ring.size() && !IsEar(points, ring, ear)) {
            ++ear;
        }
        if (ear == ring.size()) {
            ear = 0;  // not simple (or collinear points): cut anyway rather than loop forever
        }
        std::size_t count = ring.size();
        triangles.insert(triangles.end(),
                         {ring[(ear + count - 1) % count], ring[ear], ring[(ear + 1) % count]});
        ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(ear));
    }
    // Fails only for an input of fewer than three points, which yields no triangles.
    if (ring.size() == 3) {
        triangles.insert(triangles.end(), ring.begin(), ring.end());
    }
    return triangles;
}

}  // namespace

std::shared_ptr<Mesh> Mesh::Box(const Vec3& size) {
    ShapeBuilder shape;
    Vec3 half = size * 0.5f;
    for (const Face& face : kBoxFaces) {
        // Each dot product picks the half extent along that axis. For size (2, 4, 6), the top face
        // has its centre at (0, 2, 0), u = (1, 0, 0) and v = (0, 0, 3).
        Vec3 center = face.normal * glm::dot(glm::abs(face.normal), half);
        Vec3 u = face.u * glm::dot(glm::abs(face.u), half);
        Vec3 v = face.v * glm::dot(glm::abs(face.v), half);
        // Every face adds four corners of its own, 24 in all, because a corner shared between
        // faces could hold only one normal and the edges would shade as if round.
        uint32_t a = shape.Add(center - u - v, face.normal, {0, 1});
        uint32_t b = shape.Add(center + u - v, face.normal, {1, 1});
        uint32_t c = shape.Add(center + u + v, face.normal, {1, 0});
        uint32_t d = shape.Add(center - u + v, face.normal, {0, 0});
        shape.Quad(a, b, c, d);
    }
    return shape.Build();
}

std::shared_ptr<Mesh> Mesh::RoundedBox(const Vec3& size, float radius, int segments,
                                       unsigned leftOut) {
    Vec3 half = size * 0.5f;
    segments = std::max(segments, 0);
    // The upper limit keeps roundings from opposite sides from overlapping. std::clamp needs that
    // limit to be no less than zero, so sizes must not be negative. Without segments the radius
    // must be zero, or the grid would stop short of the box's sides.
    radius = segments == 0 ? 0.0f : std::clamp(radius, 0.0f, std::min({half.x, half.y, half.z}));
    Vec3 inner = half - radius;
    ShapeBuilder shape;
    // kBoxFaces is in the order of the BoxSide bits.
    for (unsigned side = 0; side < 6; ++side) {
        if ((leftOut & (1u << side)) != 0) {
            continue;
        }
        const Face& face = kBoxFaces[side];
        float halfU = AbsDot(face.u, half);
        float halfV = AbsDot(face.v, half);
        float depth = AbsDot(face.normal, half);
        // The grid lines are uneven: one wide step over the flat middle, narrow ones over the
        // roundings.
        std::vector<float> us = RoundedAxis(halfU, radius, segments);
        std::vector<float> vs = RoundedAxis(halfV, radius, segments);
        uint32_t first = 0;
        for (std::size_t row = 0; row < vs.size(); ++row) {
            for (std::size_t column = 0; column < us.size(); ++column) {
                // Starts from a point on the sharp box and pulls it onto the rounded one. The
                // nearest point of the inner box is the rounding's centre, and the surface lies
                // `radius` away from it towards the starting point. With half 1 and radius 0.2, an
                // edge point at (1, 1) has its core at (0.8, 0.8) and lands at about (0.941,
                // 0.941).
                Vec3 onCube = face.normal * depth + face.u * us[column] + face.v * vs[row];
                Vec3 core = glm::clamp(onCube, -inner, inner);
                Vec3 out = onCube - core;
                // With a radius of zero the point and its core coincide; normalizing that zero
                // vector would give no valid direction, so the face's own normal and the unmoved
                // point are used.
                Vec3 normal = glm::length(out) > 1e-6f ? glm::normalize(out) : face.normal;
                Vec3 position = glm::length(out) > 1e-6f ? core + normal * radius : onCube;
                // Measured on the sharp box, so each face spans 0 to 1 with its roundings
                // included; v is flipped and falls as the face's v axis rises.
                Vec2 uv{us[column] / (2 * halfU) + 0.5f, 0.5f - vs[row] / (2 * halfV)};
                uint32_t index = shape.Add(position, normal, uv);
                if (row == 0 && column == 0) {
                    first = index;
                }
            }
        }
        shape.GridQuads(first, static_cast<int>(us.size()) - 1, static_cast<int>(vs.size()) - 1);
    }
    return shape.Build();
}

std::shared_ptr<Mesh> Mesh::Cylinder(float radius, float height, int sides, unsigned leftOut) {
    sides = std::max(sides, 3);
    // Few sides read as facets (a hexagonal pencil), many as a smooth round.
    bool faceted = sides <= 8;
    float half = height * 0.5f;
    ShapeBuilder shape;
    for (int i = 0; i < sides; ++i) {
        float a0 = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(sides);
        float a1 = 2.0f * kPi * static_cast<float>(i + 1) / static_cast<float>(sides);
        Vec3 d0{std::cos(a0), 0, std::sin(a0)};
        Vec3 d1{std::cos(a1), 0, std::sin(a1)};
        // Points straight out from the middle of the facet. At least three sides keep d0 and d1
        // from being opposite, so their sum is never zero.
        Vec3 mid = glm::normalize(d0 + d1);
        Vec3 n0 = faceted ? mid : d0;
        Vec3 n1 = faceted ? mid : d1;
        float u0 = static_cast<float>(i) / static_cast<float>(sides);
        float u1 = static_cast<float>(i + 1) / static_cast<float>(sides);
        // Vertices are not shared between neighbouring facets. That allows each facet its own
        // normal, and lets the last one end at u = 1 where the first begins at u = 0.
        uint32_t a = shape.Add(d0 * radius + Vec3(0, -half, 0), n0, {u0, 1});
        uint32_t b = shape.Add(d1 * radius + Vec3(0, -half, 0), n1, {u1, 1});
        uint32_t c = shape.Add(d1 * radius + Vec3(0, half, 0), n1, {u1, 0});
        uint32_t d = shape.Add(d0 * radius + Vec3(0, half, 0), n0, {u0, 0});
        shape.Quad(a, b, c, d);
    }
    if ((leftOut & kBoxTop) == 0) {
        shape.Disc(radius, half, sides, kVec3Up);
    }
    if ((leftOut & kBoxBottom) == 0) {
        shape.Disc(radius, -half, sides, kVec3Down);
    }
    return shape.Build();
}

std::shared_ptr<Mesh> Mesh::Cone(float radius, float height, int sides, unsigned leftOut) {
    sides = std::max(sides, 3);
    ShapeBuilder shape;
    // The side falls `height` while it moves out by `radius`, so its normal has `height` outwards
    // and `radius` upwards, divided by the slant length. Radius 3 and height 4 give slant 5 and a
    // normal of 0.8 outwards, 0.6 up. Radius and height must not both be zero.
    float slant = std::sqrt(radius * radius + height * height);
    auto sideNormal = [&](float angle) {
        return Vec3(std::cos(angle) * height, radius, std::sin(angle) * height) / slant;
    };
    for (int i = 0; i < sides; ++i) {
        float a0 = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(sides);
        float a1 = 2.0f * kPi * static_cast<float>(i + 1) / static_cast<float>(sides);
        float u0 = static_cast<float>(i) / static_cast<float>(sides);
        float u1 = static_cast<float>(i + 1) / static_cast<float>(sides);
        uint32_t a =
            shape.Add({std::cos(a0) * radius, 0, std::sin(a0) * radius}, sideNormal(a0), {u0, 1});
        uint32_t b =
            shape.Add({std::cos(a1) * radius, 0, std::sin(a1) * radius}, sideNormal(a1), {u1, 1});
        // Each side has its own tip vertex with the normal of its middle angle, since no single
        // normal at the point would suit all the sides.
        uint32_t tip =
            shape.Add({0, height, 0}, sideNormal((a0 + a1) * 0.5f), {(u0 + u1) * 0.5f, 0});
        shape.Triangle(a, b, tip);
    }
    if ((leftOut & kBoxBottom) == 0) {
        shape.Disc(radius, 0.0f, sides, kVec3Down);
    }
    return shape.Build();
}

std::shared_ptr<Mesh> Mesh::Sphere(float radius, int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    ShapeBuilder shape;
    uint32_t first = 0;
    // Both loops include their end value. The last segment repeats the first one's positions with
    // u = 1, so the texture does not run backwards across the seam: 24 segments and 12 rings make
    // 25 * 13 = 325 vertices. The first and last rings shrink to the poles, where one triangle of
    // each quad has no area.
    for (int ring = 0; ring <= rings; ++ring) {
        float polar = kPi * static_cast<float>(ring) / static_cast<float>(rings);
        for (int segment = 0; segment <= segments; ++segment) {
            float azimuth = 2.0f * kPi * static_cast<float>(segment) / static_cast<float>(segments);
            Vec3 normal{std::sin(polar) * std::cos(azimuth), std::cos(polar),
                        std::sin(polar) * std::sin(azimuth)};
            uint32_t index = shape.Add(normal * radius, normal,
                                       {static_cast<float>(segment) / static_cast<float>(segments),
                                        static_cast<float>(ring) / static_cast<float>(rings)});
            if (ring == 0 && segment == 0) {
                first = index;
            }
        }
    }
    shape.GridQuads(first, segments, rings);
    return shape.Build();
}

std::shared_ptr<Mesh> Mesh::Torus(float radius, float tubeRadius, int segments, int tubeSides,
                                  TorusTube tube) {
    segments = std::max(segments, 3);
    tubeSides = std::max(tubeSides, 3);
    // The angle about the tube runs from the outermost line round; the outer half runs from
    // the underside's innermost line over the outside to the top's.
    float start = 0.0f;
    float span = 2.0f * kPi;
    if (tube == TorusTube::kOuterHalf) {
        // Half the sides over half the turn keeps the step angle for even counts: 12 sides of 30
        // degrees become 6 of 30. The minimum of two keeps a vertex line on the outermost edge.
        tubeSides = std::max(tubeSides / 2, 2);
        start = -0.5f * kPi;
        span = kPi;
    }
    ShapeBuilder shape;
    uint32_t first = 0;
    for (int side = 0; side <= tubeSides; ++side) {
        float around = start + span * static_cast<float>(side) / static_cast<float>(tubeSides);
        for (int segment = 0; segment <= segments; ++segment) {
            float along = 2.0f * kPi * static_cast<float>(segment) / static_cast<float>(segments);
            Vec3 outward{std::cos(along), 0, std::sin(along)};
            // `outward` and up are perpendicular unit vectors, so the mix is already of unit
            // length. For radius 1 and tube radius 0.25, `around` = 0 lands 1.25 from the axis and
            // a half turn lands at 0.75.
            Vec3 normal = outward * std::cos(around) + kVec3Up * std::sin(around);
            uint32_t index = shape.Add(outward * radius + normal * tubeRadius, normal,
                                       {static_cast<float>(segment) / static_cast<float>(segments),
                                        static_cast<float>(side) / static_cast<float>(tubeSides)});
            if (side == 0 && segment == 0) {
                first = index;
            }
        }
    }
    shape.GridQuads(first, segments, tubeSides);
    return shape.Build();
}

std::shared_ptr<Mesh> Mesh::Plane(const Vec2& size) {
    ShapeBuilder shape;
    Vec2 half = size * 0.5f;
    uint32_t a = shape.Add({-half.x, 0, -half.y}, kVec3Up, {0, 1});
    uint32_t b = shape.Add({half.x, 0, -half.y}, kVec3Up, {1, 1});
    uint32_t c = shape.Add({half.x, 0, half.y}, kVec3Up, {1, 0});
    uint32_t d = shape.Add({-half.x, 0, half.y}, kVec3Up, {0, 0});
    shape.Quad(a, b, c, d);
    return shape.Build();
}

std::shared_ptr<Mesh> Mesh::Extrude(const std::vector<Vec2>& outline, float depth) {
    std::vector<Vec2> points = outline;
    float area = 0.0f;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Vec2& p = points[i];
        const Vec2& q = points[(i + 1) % points.size()];
        // Sums twice the signed area, positive for a counter-clockwise outline: the unit square
        // from (0, 0) by (1, 0) gives 0 + 1 + 1 + 0 = 2.
        area += p.x * q.y - q.x * p.y;
    }
    // Both the ear test and the side normals below rely on counter-clockwise order, so a clockwise
    // outline is turned around first.
    if (area < 0.0f) {
        std::reverse(points.begin(), points.end());
    }
    ShapeBuilder shape;
    // Too few points yield a mesh without triangles, not a null pointer.
    if (points.size() < 3) {
        return shape.Build();
    }
    Bounds box;
    for (const Vec2& p : points) {
        box.Encapsulate({p, 0});
    }
    Vec2 boxMin{box.min};
    // The floor avoids a division by zero for an outline with no width or no height.
    Vec2 boxSize = glm::max(Vec2(box.Size()), Vec2(1e-6f));
    auto uvOf = [&](const Vec2& p) {
        Vec2 t = (p - boxMin) / boxSize;
        return Vec2{t.x, 1.0f - t.y};
    };
    float half = depth * 0.5f;
    std::vector<int> triangles = Triangulate(points);
    // Both caps use the same triangulation in the same order; the constructor then turns the
    // triangles of whichever cap faces the other way.
    for (float z : {-half, half}) {
        Vec3 normal{0, 0, z < 0 ? -1.0f : 1.0f};
        auto first = static_cast<uint32_t>(shape.Add({points[0], z}, normal, uvOf(points[0])));
        for (std::size_t i = 1; i < points.size(); ++i) {
            shape.Add({points[i], z}, normal, uvOf(points[i]));
        }
        for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
            shape.Triangle(first + static_cast<uint32_t>(triangles[i]),
                           first + static_cast<uint32_t>(triangles[i + 1]),
                           first + static_cast<uint32_t>(triangles[i + 2]));
        }
    }
    float perimeter = 0.0f;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Vec2& p = points[i];
        const Vec2& q = points[(i + 1) % points.size()];
        float length = glm::length(q - p);
        // Repeated points make an edge without direction, and dividing by its length would spoil
        // the normal.
        if (length < 1e-6f) {
            continue;
        }
        // Counter-clockwise outline: the outside is on the right of each edge.
        Vec3 normal{(q.y - p.y) / length, -(q.x - p.x) / length, 0};
        // Every edge has its own four vertices, which keeps the outline's corners sharp. Here u is
        // the distance walked along the outline, not a fraction of it: a square of side 2 starts
        // its edges at 0, 2, 4 and 6.
        uint32_t a = shape.Add({p, -half}, normal, {perimeter, 1});
        uint32_t b = shape.Add({q, -half}, normal, {perimeter + length, 1});
        uint32_t c = shape.Add({q, half}, normal, {perimeter + length, 0});
        uint32_t d = shape.Add({p, half}, normal, {perimeter, 0});
        shape.Quad(a, b, c, d);
        perimeter += length;
    }
    return shape.Build();
}

}  // namespace engine
