#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/render/Bounds.h"
#include "engine/render/Mesh.h"

using namespace engine;

namespace {

// The volume a closed mesh encloses, from its triangles (divergence theorem). Triangles wound
// counter-clockwise from outside in this left-handed world have (b - a) x (c - a) pointing in,
// hence the minus: a mesh with a face turned the wrong way, or a hole, gives a wrong volume.
float EnclosedVolume(const Mesh& mesh) {
    const auto& v = mesh.Vertices();
    const auto& i = mesh.Indices();
    float volume = 0.0f;
    for (std::size_t t = 0; t + 2 < i.size(); t += 3) {
        const Vec3& a = v[i[t]].position;
        const Vec3& b = v[i[t + 1]].position;
        const Vec3& c = v[i[t + 2]].position;
        volume -= glm::dot(a, glm::cross(b, c)) / 6.0f;
    }
    return volume;
}

float RoundedBoxVolume(Vec3 size, float r) {
    Vec3 inner = size - 2.0f * r;
    return inner.x * inner.y * inner.z +
           2.0f * r * (inner.x * inner.y + inner.y * inner.z + inner.x * inner.z) +
           kPi * r * r * (inner.x + inner.y + inner.z) + 4.0f / 3.0f * kPi * r * r * r;
}

struct ShapeCase {
    std::string name;
    std::function<std::shared_ptr<Mesh>()> build;
    Vec3 boundsMin;
    Vec3 boundsMax;
    float volume;
    float volumeTolerance;  // relative: round shapes are cut into facets
    // Where normals point away from: the centre, or (torus) the nearest point of the ring.
    std::function<Vec3(const Vec3&)> inside;
};

Vec3 Origin(const Vec3&) {
    return {0, 0, 0};
}

const float kHexArea = 1.5f * std::sqrt(3.0f);  // a hexagon of radius 1

const std::vector<Vec2> kLShape = {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 2}, {0, 2}};

std::vector<ShapeCase> Shapes() {
    return {
        {"Box",
         [] {
             return Mesh::Box({2, 4, 6});
         },
         {-1, -2, -3},
         {1, 2, 3},
         48,
         1e-4f,
         Origin},
        {"RoundedBox",
         [] {
             return Mesh::RoundedBox({2, 1, 4}, 0.25f, 6);
         },
         {-1, -0.5f, -2},
         {1, 0.5f, 2},
         RoundedBoxVolume({2, 1, 4}, 0.25f),
         0.01f,
         Origin},
        {"SharpRoundedBox",
         [] {
             return Mesh::RoundedBox({2, 1, 4}, 0.25f, 0);
         },
         {-1, -0.5f, -2},
         {1, 0.5f, 2},
         8,
         1e-4f,
         Origin},
        {"HexagonalCylinder",
         [] { return Mesh::Cylinder(1, 2, 6); },
         {-1, -1, -0.8661f},
         {1, 1, 0.8661f},
         kHexArea * 2,
         1e-3f,
         Origin},
        {"RoundCylinder",
         [] { return Mesh::Cylinder(0.5f, 2, 48); },
         {-0.5f, -1, -0.5f},
         {0.5f, 1, 0.5f},
         kPi * 0.25f * 2,
         0.01f,
         Origin},
        {"Cone",
         [] { return Mesh::Cone(1, 3, 48); },
         {-1, 0, -1},
         {1, 3, 1},
         kPi,
         0.01f,
         [](const Vec3&) { return Vec3(0, 0.75f, 0); }},
        {"Sphere",
         [] { return Mesh::Sphere(2, 48, 24); },
         {-2, -2, -2},
         {2, 2, 2},
         4.0f / 3.0f * kPi * 8,
         0.02f,
         Origin},
        {"Torus",
         [] { return Mesh::Torus(2, 0.5f, 64, 24); },
         {-2.5f, -0.5f, -2.5f},
         {2.5f, 0.5f, 2.5f},
         2 * kPi * kPi * 2 * 0.25f,
         0.02f,
         [](const Vec3& p) { return glm::normalize(Vec3(p.x, 0, p.z)) * 2.0f; }},
        {"ExtrudedLShape",
         [] { return Mesh::Extrude(kLShape, 0.5f); },
         {0, 0, -0.25f},
         {3, 2, 0.25f},
         4 * 0.5f,
         1e-4f,
         [](const Vec3& p) { return p; }},
    };
}

class ShapeTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeTest, IsClosedFacesOutwardsAndHasItsSize) {
    const ShapeCase& shape = GetParam();
    std::shared_ptr<Mesh> mesh = shape.build();
    ASSERT_GT(mesh->TriangleCount(), 0u);
    const Bounds& bounds = mesh->LocalBounds();
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(bounds.min[axis], shape.boundsMin[axis], 1e-3f) << "axis " << axis;
        EXPECT_NEAR(bounds.max[axis], shape.boundsMax[axis], 1e-3f) << "axis " << axis;
    }
    float volume = EnclosedVolume(*mesh);
    EXPECT_NEAR(volume, shape.volume, shape.volume * shape.volumeTolerance);
    for (const MeshVertex& vertex : mesh->Vertices()) {
        EXPECT_NEAR(glm::length(vertex.normal), 1.0f, 1e-4f);
        EXPECT_TRUE(std::isfinite(vertex.uv.x) && std::isfinite(vertex.uv.y));
    }
    // Every triangle faces the way its corners' normals point, away from the inside.
    int inward = 0;
    const auto& v = mesh->Vertices();
    const auto& i = mesh->Indices();
    for (std::size_t t = 0; t + 2 < i.size(); t += 3) {
        Vec3 a = v[i[t]].position;
        Vec3 facing = -glm::cross(v[i[t + 1]].position - a, v[i[t + 2]].position - a);
        Vec3 center = (a + v[i[t + 1]].position + v[i[t + 2]].position) / 3.0f;
        if (glm::length(facing) < 1e-8f || shape.name == "ExtrudedLShape") {
            continue;  // a degenerate sliver, or a concave shape with no single inside point
        }
        inward += glm::dot(facing, center - shape.inside(center)) < 0.0f;
    }
    EXPECT_EQ(inward, 0);
}

INSTANTIATE_TEST_SUITE_P(Builders, ShapeTest, ::testing::ValuesIn(Shapes()),
                         [](const auto& info) { return info.param.name; });

TEST(MeshTest, ExtrudingEitherWindingGivesTheSameSolid) {
    std::vector<Vec2> clockwise(kLShape.rbegin(), kLShape.rend());
    EXPECT_NEAR(EnclosedVolume(*Mesh::Extrude(clockwise, 2)), 8.0f, 1e-4f);
    EXPECT_NEAR(EnclosedVolume(*Mesh::Extrude(kLShape, 2)), 8.0f, 1e-4f);
    EXPECT_EQ(Mesh::Extrude({{0, 0}, {1, 0}}, 1)->TriangleCount(), 0u) << "not an outline";
}

// A rounded box without the sides in `leftOut` keeps the other sides' triangles as they were:
// no normal turns more towards a left-out side than the 45 degrees where its half of the
// rounding starts, the box keeps its size along every kept side, and stops short on a
// left-out one where the kept sides' roundings end.
TEST(MeshTest, RoundedBoxLeavesOutTheSidesAskedFor) {
    struct Case {
        unsigned leftOut;
        std::vector<Vec3> leftOutDirections;
    };
    const Case cases[] = {
        {Mesh::kBoxBottom, {kVec3Down}},
        {Mesh::kBoxTop | Mesh::kBoxBottom, {kVec3Up, kVec3Down}},
        {Mesh::kBoxRight | Mesh::kBoxBack, {{1, 0, 0}, {0, 0, -1}}},
    };
    const Vec3 size{2, 1, 4};
    const float radius = 0.25f;
    const Vec3 half = size * 0.5f;
    const auto whole = Mesh::RoundedBox(size, radius, 3);
    for (const Case& c : cases) {
        const auto open = Mesh::RoundedBox(size, radius, 3, c.leftOut);
        const std::size_t kept = 6 - c.leftOutDirections.size();
        EXPECT_EQ(open->TriangleCount() * 6, whole->TriangleCount() * kept) << c.leftOut;
        for (const MeshVertex& vertex : open->Vertices()) {
            for (const Vec3& direction : c.leftOutDirections) {
                EXPECT_LE(glm::dot(vertex.normal, direction), std::sqrt(0.5f) + 1e-4f) << c.leftOut;
            }
        }
        const Bounds& bounds = open->LocalBounds();
        for (int axis = 0; axis < 3; ++axis) {
            float reachUp = half[axis];
            float reachDown = half[axis];
            for (const Vec3& direction : c.leftOutDirections) {
                float shortOf = half[axis] - radius * (1.0f - std::sqrt(0.5f));
                reachUp = direction[axis] > 0.5f ? shortOf : reachUp;
                reachDown = direction[axis] < -0.5f ? shortOf : reachDown;
            }
            EXPECT_NEAR(bounds.max[axis], reachUp, 1e-4f) << c.leftOut << " axis " << axis;
            EXPECT_NEAR(bounds.min[axis], -reachDown, 1e-4f) << c.leftOut << " axis " << axis;
        }
    }
    EXPECT_EQ(Mesh::RoundedBox(size, radius, 3, 0)->TriangleCount(), whole->TriangleCount());
}

// Without rounding steps a rounded box is a plain box, two triangles a side, sides left out as
// asked, its size kept whatever the radius.
TEST(MeshTest, ARoundedBoxOfNoStepsHasSharpEdges) {
    const auto sharp = Mesh::RoundedBox({2, 1, 4}, 0.25f, 0);
    EXPECT_EQ(sharp->TriangleCount(), 12u);
    EXPECT_EQ(Mesh::RoundedBox({2, 1, 4}, 0.25f, 0, Mesh::kBoxTop)->TriangleCount(), 10u);
    for (const MeshVertex& vertex : sharp->Vertices()) {
        EXPECT_NEAR(glm::length(glm::abs(vertex.position) - Vec3(1, 0.5f, 2)), 0.0f, 1e-5f);
        EXPECT_NEAR(
            std::abs(vertex.normal.x) + std::abs(vertex.normal.y) + std::abs(vertex.normal.z), 1.0f,
            1e-5f)
            << "a face's own normal at every corner";
    }
}

// A triangle as its corners' positions on a fine grid, in order, so that the same triangle built
// twice compares equal.
using TriangleKey = std::array<std::array<long, 3>, 3>;

TriangleKey KeyOf(const Mesh& mesh, std::size_t first) {
    TriangleKey key;
    for (std::size_t corner = 0; corner < 3; ++corner) {
        const Vec3& p = mesh.Vertices()[mesh.Indices()[first + corner]].position;
        key[corner] = {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
    }
    std::sort(key.begin(), key.end());
    return key;
}

// Round shapes built with a part left out (a cap inside another piece or on the ground, a
// ring's half inside a disc) are the whole shape without exactly the triangles of that part:
// nothing else is missing, moved or added.
TEST(MeshTest, RoundShapesLeaveOutExactlyThePartsAskedFor) {
    struct Case {
        std::string name;
        std::shared_ptr<Mesh> whole;
        std::shared_ptr<Mesh> open;
        std::size_t triangles;
        // Whether a triangle of the whole shape, facing `normal` with its centre at `centre`,
        // belongs to the part left out.
        std::function<bool(const Vec3& normal, const Vec3& centre)> leftOut;
    };
    const Case cases[] = {
        {"cylinder without its top", Mesh::Cylinder(1, 2, 12),
         Mesh::Cylinder(1, 2, 12, Mesh::kBoxTop), 36,
         [](const Vec3& n, const Vec3&) { return n.y > 0.9f; }},
        {"cylinder without its caps", Mesh::Cylinder(1, 2, 12),
         Mesh::Cylinder(1, 2, 12, Mesh::kBoxTop | Mesh::kBoxBottom), 24,
         [](const Vec3& n, const Vec3&) { return std::abs(n.y) > 0.9f; }},
        {"cone without its base", Mesh::Cone(1, 3, 12), Mesh::Cone(1, 3, 12, Mesh::kBoxBottom), 12,
         [](const Vec3& n, const Vec3&) { return n.y < -0.9f; }},
        {"torus, the outer half of its tube", Mesh::Torus(2, 0.5f, 16, 8),
         Mesh::Torus(2, 0.5f, 16, 8, Mesh::TorusTube::kOuterHalf), 16 * 4 * 2,
         [](const Vec3&, const Vec3& c) { return std::hypot(c.x, c.z) < 2.0f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.open->TriangleCount(), c.triangles);
        std::multiset<TriangleKey> open;
        for (std::size_t t = 0; t < c.open->Indices().size(); t += 3) {
            open.insert(KeyOf(*c.open, t));
        }
        std::size_t kept = 0;
        const auto& v = c.whole->Vertices();
        const auto& i = c.whole->Indices();
        for (std::size_t t = 0; t < i.size(); t += 3) {
            const Vec3 normal =
                glm::normalize(v[i[t]].normal + v[i[t + 1]].normal + v[i[t + 2]].normal);
            const Vec3 centre =
                (v[i[t]].position + v[i[t + 1]].position + v[i[t + 2]].position) / 3.0f;
            auto found = open.find(KeyOf(*c.whole, t));
            const bool built = found != open.end();
            EXPECT_NE(built, c.leftOut(normal, centre)) << "triangle " << t / 3;
            if (built) {
                open.erase(found);
                ++kept;
            }
        }
        EXPECT_TRUE(open.empty()) << open.size() << " triangles the whole shape does not have";
        EXPECT_EQ(kept, c.triangles);
        // The sides left standing reach as far as the whole shape's.
        EXPECT_TRUE(Approximately(c.open->LocalBounds().min, c.whole->LocalBounds().min));
        EXPECT_TRUE(Approximately(c.open->LocalBounds().max, c.whole->LocalBounds().max));
    }
}

TEST(MeshTest, PlaneFacesUpAndChangingTrianglesMovesTheVersion) {
    auto plane = Mesh::Plane({4, 2});
    EXPECT_EQ(plane->TriangleCount(), 2u);
    for (const MeshVertex& vertex : plane->Vertices()) {
        EXPECT_EQ(vertex.normal, kVec3Up);
    }
    EXPECT_EQ(plane->LocalBounds().Size(), Vec3(4, 0, 2));
    uint32_t version = plane->Version();
    plane->SetTriangles(Mesh::Box({1, 1, 1})->Vertices(), Mesh::Box({1, 1, 1})->Indices());
    EXPECT_NE(plane->Version(), version);
    EXPECT_EQ(plane->LocalBounds().Size(), Vec3(1, 1, 1));
}

// Merged parts keep their solids: moved, turned, mirrored (which flips the winding the
// constructor must turn back) and scaled, each part's corners painted its colour times their
// own, indices pointing into the part's own run of vertices; a flattened part is left out.
TEST(MeshTest, MergingPlacesPaintsAndKeepsEveryPartSolid) {
    auto box = Mesh::Box({1, 2, 3});
    auto tinted = Mesh::Merge({{box, Mat4(1.0f), {0.5f, 0.5f, 0.5f, 1}}});
    const Vec4 red{1, 0, 0, 1};
    const Vec4 green{0, 1, 0, 0.5f};
    auto merged = Mesh::Merge({
        {tinted, MeshPart::Place({10, 0, 0}), red},
        {box, MeshPart::Place({0, 5, 0}, {0, 90, 0}, {-1, 1, 1}), green},
        {box, MeshPart::Place({0, 0, 0}, {0, 0, 0}, {1, 0, 1}), red},
        {nullptr, Mat4(1.0f), red},
    });
    const std::size_t n = box->Vertices().size();
    ASSERT_EQ(merged->Vertices().size(), 2 * n);
    ASSERT_EQ(merged->TriangleCount(), 2 * box->TriangleCount());
    EXPECT_NEAR(EnclosedVolume(*merged), 2 * 6.0f, 1e-4f) << "both solids face outwards";
    for (std::size_t i = 0; i < merged->Indices().size(); ++i) {
        const bool first = i < box->Indices().size();
        EXPECT_EQ(merged->Indices()[i] < n, first) << "index " << i;
    }
    for (std::size_t i = 0; i < n; ++i) {
        const MeshVertex& a = merged->Vertices()[i];
        const MeshVertex& b = merged->Vertices()[n + i];
        const MeshVertex& source = box->Vertices()[i];
        EXPECT_TRUE(Approximately(a.position, source.position + Vec3(10, 0, 0)));
        EXPECT_EQ(a.color, Vec4(0.5f, 0, 0, 1));
        EXPECT_EQ(b.color, green);
        EXPECT_NEAR(glm::length(b.normal), 1.0f, 1e-5f);
        EXPECT_EQ(b.uv, source.uv);
    }
    // Mirrored in x, then turned a quarter about +y: the box is 3 wide and 1 deep.
    Bounds second;
    for (std::size_t i = n; i < 2 * n; ++i) {
        second.Encapsulate(merged->Vertices()[i].position);
    }
    EXPECT_TRUE(Approximately(second.Size(), Vec3(3, 2, 1)));
    EXPECT_TRUE(Approximately(second.Center(), Vec3(0, 5, 0)));
    EXPECT_TRUE(Approximately(merged->LocalBounds().max, Vec3(10.5f, 6, 1.5f)));
    EXPECT_EQ(Mesh::Merge({})->TriangleCount(), 0u);
}

TEST(BoundsTest, TransformedBoxHoldsTheTurnedAndScaledCorners) {
    Bounds box = Bounds::FromCenterAndSize({1, 0, 0}, {2, 4, 6});
    Mat4 turn = glm::mat4_cast(AngleAxis(90, kVec3Up));
    Mat4 move = glm::translate(Mat4(1.0f), Vec3(0, 10, 0)) * glm::scale(Mat4(1.0f), Vec3(2));
    Bounds turned = box.Transformed(move * turn);
    EXPECT_TRUE(Approximately(turned.Size(), Vec3(12, 8, 4)));
    // +90 degrees about +y takes +x to -z.
    EXPECT_TRUE(Approximately(turned.Center(), Vec3(0, 10, -2)));
    EXPECT_TRUE(Bounds{}.Transformed(move).IsEmpty());
}

}  // namespace
