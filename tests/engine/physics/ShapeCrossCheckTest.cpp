// Random shapes, answered two independent ways. Cases whose answer flips when the query grows
// or shrinks by a hair are left out: there the two ways may round differently.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeOverlap.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;

namespace {

// Source of random shapes for both kinds of test. Each test passes a fixed seed, so the round
// number in a failure message leads to the same shapes when the same build runs again.
class Shapes {
public:
    explicit Shapes(unsigned seed) : random_(seed) {}

    float Between(float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(random_);
    }
    Vec3 Point(float reach) {
        return {Between(-reach, reach), Between(-reach, reach), Between(-reach, reach)};
    }
    Quat Turn() { return Euler(Between(0, 360), Between(0, 360), Between(0, 360)); }
    // Half sizes, as ConvexShape::Box takes them; a collider's full size needs them doubled.
    Vec3 Extents() { return {Between(0.1f, 1.5f), Between(0.1f, 1.5f), Between(0.1f, 1.5f)}; }

    // A sphere, a box or a capsule somewhere near the origin.
    ConvexShape Query(float reach) {
        switch (std::uniform_int_distribution<int>(0, 2)(random_)) {
            case 0:
                return ConvexShape::Sphere(Point(reach), Between(0.1f, 1.5f));
            case 1:
                return ConvexShape::Box(Point(reach), Turn(), Extents());
            default: {
                Vec3 a = Point(reach);
                // The second end lies within 2 of the first on each axis, so the segment is at
                // most about 3.46 long.
                return ConvexShape::Capsule(a, a + Point(2), Between(0.1f, 1.0f));
            }
        }
    }

private:
    std::mt19937 random_;
};

// Returns a copy that is larger, or smaller for a negative amount, and leaves the caller's shape
// alone. A box changes by its half extents, the other kinds by their radius, and neither goes
// below zero. A ball of radius 0.1 changed by -0.02 becomes 0.08.
ConvexShape Grown(ConvexShape shape, float by) {
    if (shape.kind == ConvexShape::Kind::Box) {
        shape.halfExtents = glm::max(shape.halfExtents + Vec3(by), Vec3(0.0f));
    } else {
        shape.radius = std::max(shape.radius + by, 0.0f);
    }
    return shape;
}

// The three low bits of i choose the side on each axis: i = 5, binary 101, gives the corner at +x,
// -y, +z in the box's own axes.
std::vector<Vec3> Corners(const ConvexShape& box) {
    std::vector<Vec3> corners;
    for (int i = 0; i < 8; ++i) {
        Vec3 corner = box.centre;
        for (int axis = 0; axis < 3; ++axis) {
            corner +=
                box.axes[axis] * (i & (1 << axis) ? box.halfExtents[axis] : -box.halfExtents[axis]);
        }
        corners.push_back(corner);
    }
    return corners;
}

// A capsule as a dense row of balls along its segment, each tested in closed form.
bool CapsuleBySpheres(const ConvexShape& capsule, const ConvexShape& other) {
    constexpr int kBalls = 400;
    // Both ends are included, so there are 401 balls. On the longest segment they stand about
    // 0.009 apart, and the groove between two balls of radius 0.08 is only about 0.0001 deep, far
    // less than the hair by which queries are varied.
    for (int i = 0; i <= kBalls; ++i) {
        Vec3 at = glm::mix(capsule.pointA, capsule.pointB, float(i) / kBalls);
        if (ShapesOverlap(ConvexShape::Sphere(at, capsule.radius), other)) {
            return true;
        }
    }
    return false;
}

// A box's eight corners as a hull go through GJK; the box itself through the closed forms
// (sphere, box) or a row of balls (capsule). Both must agree.
TEST(ShapeCrossCheckTest, HullOfABoxAnswersLikeTheBox) {
    constexpr float kHair = 0.02f;
    Shapes shapes(7);
    int decided = 0;
    int overlapping = 0;
    for (int round = 0; round < 4000; ++round) {
        ConvexShape box = ConvexShape::Box(shapes.Point(1), shapes.Turn(), shapes.Extents());
        std::vector<Vec3> corners = Corners(box);
        ConvexShape hull = ConvexShape::Hull(corners, box.centre, box.rotation);
        ConvexShape query = shapes.Query(3);

        // The answer that does not rely on the hull. Capsules go through the row of balls, so that
        // the direct capsule test can itself be checked below.
        auto reference = [&](const ConvexShape& q) {
            return q.kind == ConvexShape::Kind::Capsule ? CapsuleBySpheres(q, box)
                                                        : ShapesOverlap(q, box);
        };
        bool grown = reference(Grown(query, kHair));
        bool shrunk = reference(Grown(query, -kHair));
        // The shrunk query lies inside the real one and the grown one around it. When both give
        // the same answer, the real query must give it too; when they differ, the case is too
        // close to call.
        if (grown != shrunk) {
            continue;
        }
        ++decided;
        overlapping += shrunk ? 1 : 0;
        ASSERT_EQ(ShapesOverlap(query, hull), shrunk) << "round " << round;
        // Asked in both orders, since the answer must not depend on which shape comes first.
        ASSERT_EQ(ShapesOverlap(hull, query), shrunk) << "round " << round;
        if (query.kind == ConvexShape::Kind::Capsule) {
            ASSERT_EQ(ShapesOverlap(query, box), shrunk) << "round " << round;
        }
    }
    // Keeps the random mix meaningful: few cases may be too close to call, and both hits and
    // misses must number more than 500, or agreement would prove little.
    EXPECT_GT(decided, 3500);
    EXPECT_GT(overlapping, 500);
    EXPECT_LT(overlapping, decided - 500);
}

// The same scene answered by our shape tests and by Bullet's contact test: boxes, balls,
// capsules and hulls, some carried two to a kinematic body.
class QueryMethodTest : public test::PhysicsFixture {};

TEST_F(QueryMethodTest, BulletContactTestAgreesWithTheShapeTests) {
    constexpr float kHair = 0.05f;
    Shapes shapes(11);
    // Sixty pieces, twelve of each of the five kinds. Because 4 and 5 share no factor, each kind
    // appears on all four layers.
    for (int i = 0; i < 60; ++i) {
        GameObject& object = CreateGameObject("piece " + std::to_string(i));
        object.SetLayer(i % 4);
        object.transform().SetPositionAndRotation(shapes.Point(6), shapes.Turn());
        object.transform().SetLocalScale(Vec3(shapes.Between(0.5f, 2.0f)));
        switch (i % 5) {
            case 0:
                // Extents gives half sizes while SetSize takes the full size, hence the doubling.
                object.AddComponent<BoxCollider>().SetSize(shapes.Extents() * 2.0f);
                break;
            case 1:
                object.AddComponent<SphereCollider>().SetRadius(shapes.Between(0.2f, 1));
                break;
            case 2: {
                auto& capsule = object.AddComponent<CapsuleCollider>();
                capsule.SetDirection(CapsuleCollider::Direction(i % 3));
                capsule.SetHeight(shapes.Between(1, 3));
                break;
            }
            case 3: {
                std::vector<Vec3> points;
                for (int p = 0; p < 12; ++p) {
                    points.push_back(shapes.Point(1));
                }
                object.AddComponent<MeshCollider>().SetPoints(points);
                break;
            }
            // One kinematic body carries two colliders on opposite sides of its origin. Each must
            // be reported as its own hit, not the body as a whole.
            default: {
                auto& ball = object.AddComponent<SphereCollider>();
                ball.SetCenter({0, 1, 0});
                auto& box = object.AddComponent<BoxCollider>();
                box.SetCenter({0, -1, 0});
                object.AddComponent<Rigidbody>().SetKinematic(true);
                break;
            }
        }
    }
    harness.Step(1, 0.02);

    // Sets the method on the shared world before each query, since the setting stays until
    // changed. Hits are sorted by address because the methods may find them in different orders
    // and only the set matters.
    auto answer = [&](PhysicsWorld::QueryMethod method, const ConvexShape& query, uint32_t mask) {
        world.SetQueryMethod(method);
        std::vector<Collider*> hits;
        world.Overlap(query, mask, {}, &hits);
        std::sort(hits.begin(), hits.end());
        return hits;
    };
    int compared = 0;
    int found = 0;
    for (int round = 0; round < 500; ++round) {
        ConvexShape query = shapes.Query(6);
        // Every third round asks for all layers. The others ask for layer 2 and one that rotates:
        // round 1 gives layers 1 and 2, while round 2 gives layer 2 alone.
        uint32_t mask = round % 3 == 0 ? 0xFFFFFFFFu : (1u << (round % 4)) | (1u << 2);
        auto grown = answer(PhysicsWorld::QueryMethod::ShapeTests, Grown(query, kHair), mask);
        auto shrunk = answer(PhysicsWorld::QueryMethod::ShapeTests, Grown(query, -kHair), mask);
        auto ours = answer(PhysicsWorld::QueryMethod::ShapeTests, query, mask);
        auto bullet = answer(PhysicsWorld::QueryMethod::BulletContactTest, query, mask);
        // Whole hit lists are compared, so a single collider at the edge of the query drops the
        // round.
        if (grown != shrunk) {
            continue;
        }
        ++compared;
        found += static_cast<int>(ours.size());
        ASSERT_EQ(ours, shrunk) << "round " << round;
        ASSERT_EQ(bullet, ours) << "round " << round;
    }
    // Without these minimums the test could pass on rounds that were nearly all skipped or found
    // nothing.
    EXPECT_GT(compared, 300);
    EXPECT_GT(found, 150);
}

// A hull on a kinematic body under a moving parent, found by both methods where it stands.
TEST_F(QueryMethodTest, BothMethodsFindABodysHullWhereItsParentTookIt) {
    GameObject& root = CreateGameObject("root");
    GameObject& model = CreateGameObject("model", &root.transform());
    // The last point lies on the diagonal from the first corner to {1, 1, 1}, so it is inside the
    // hull and must not change its shape.
    model.AddComponent<MeshCollider>().SetPoints(
        {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}, {0.2f, 0.2f, 0.2f}});
    model.AddComponent<Rigidbody>().SetKinematic(true);
    harness.Step(3, 0.02);
    // No step follows this move, so both methods must read the parent's current place rather than
    // the one from the last step.
    root.transform().SetPosition({0, 0, 5});
    for (auto method :
         {PhysicsWorld::QueryMethod::ShapeTests, PhysicsWorld::QueryMethod::BulletContactTest}) {
        world.SetQueryMethod(method);
        Collider* hits[4];
        // The four probes in turn: well inside the hull, 0.05 outside its corner at z = 5, a ball
        // that encloses the whole hull, and the place it stood before the move. The enclosing ball
        // must still count the collider once.
        EXPECT_EQ(world.OverlapSphere({0.5f, 0.5f, 5.5f}, 0.1f, hits, 0xFFFFFFFFu), 1);
        EXPECT_EQ(world.OverlapSphere({0.0f, 0.0f, 4.95f}, 0.1f, hits, 0xFFFFFFFFu), 1);
        EXPECT_EQ(world.OverlapSphere({0.5f, 0.5f, 5.5f}, 1.0f, hits, 0xFFFFFFFFu), 1);
        EXPECT_EQ(world.OverlapSphere({0.5f, 0.5f, 0.5f}, 0.1f, hits, 0xFFFFFFFFu), 0);
    }
}

// A pooled piece keeps its Bullet side while out of the world; what changed meanwhile (size,
// place, a body added) must still show when it comes back.
TEST_F(QueryMethodTest, APieceDisabledAndEnabledAgainIsSeenAsItIsNow) {
    world.SetQueryMethod(PhysicsWorld::QueryMethod::BulletContactTest);
    GameObject& piece = CreateGameObject("piece");
    auto& sphere = piece.AddComponent<SphereCollider>();
    sphere.SetRadius(0.5f);
    harness.Step(2, 0.02);
    Collider* hits[4];
    for (int round = 0; round < 3; ++round) {
        piece.SetActive(false);
        EXPECT_EQ(world.OverlapSphere({0, 0, 0}, 0.1f, hits, 0xFFFFFFFFu), 0);
        // Radius and place change together while the piece is out: 0.5 at z = 0, 1.5 at z = 10,
        // 2.5 at z = 20.
        float radius = 0.5f + static_cast<float>(round);
        sphere.SetRadius(radius);
        piece.transform().SetPosition({0, 0, 10.0f * static_cast<float>(round)});
        // In the last round the collider goes from standing alone to belonging to a body, also
        // while out of the world.
        if (round == 2) {
            piece.AddComponent<Rigidbody>().SetKinematic(true);
        }
        piece.SetActive(true);
        harness.Step(1, 0.02);
        Vec3 centre{0, 0, 10.0f * static_cast<float>(round)};
        // The two probes bracket the surface. With radius 2.5 they sit at x = 2.45 and 2.6, and a
        // probe of 0.01 touches the sphere only from the first. An old radius or place would fail
        // one of them.
        Vec3 justInside = centre + Vec3(radius - 0.05f, 0, 0);
        Vec3 justOutside = centre + Vec3(radius + 0.1f, 0, 0);
        EXPECT_EQ(world.OverlapSphere(justInside, 0.01f, hits, 0xFFFFFFFFu), 1) << round;
        EXPECT_EQ(world.OverlapSphere(justOutside, 0.01f, hits, 0xFFFFFFFFu), 0) << round;
    }
}

}  // namespace
