/*
 * Tests which colliders the overlap queries return. A table of boundary cases sets one collider
 * 0.01 short of touching the query shape or 0.01 into it, so a small error in a shape test flips
 * the answer. The fixture tests then cover layers, triggers, switching on and off, moved and
 * scaled transforms, and result buffers. They hold to one distinction: moves, sizes and switches
 * count in the very next query, a changed layer only from the next frame or update step. The last
 * tests build their own harness and worlds to check lifetimes and which world is current.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

namespace {

const float kRoot2 = std::sqrt(2.0f);
const float kRoot3 = std::sqrt(3.0f);

// The corners of an octahedron with its tips 1 from its centre: its faces lie 1/sqrt(3) away.
std::vector<Vec3> Octahedron() {
    // Set at diagonal * (1 + 0.577 + 0.01), the face turned to the origin is 1.587 - 0.577 = 1.01
    // away, just out of reach of the unit sphere.
    return {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
}

std::vector<Vec3> CubeCorners(float half) {
    std::vector<Vec3> corners;
    for (int i = 0; i < 8; ++i) {
        // The three low bits of i choose the signs of x, y and z: i = 5 gives (half, -half, half).
        corners.emplace_back(i & 1 ? half : -half, i & 2 ? half : -half, i & 4 ? half : -half);
    }
    return corners;
}

// One boundary case: a collider placed by `place`, a query, and whether the query finds it.
struct BoundaryCase {
    const char* name;
    // Placing and querying are kept as functions because the table is built before a test has its
    // world; the test body runs them in turn.
    std::function<void(GameObject&)> place;
    std::function<std::vector<Collider*>()> query;
    bool found;
};

// `size` is the full edge length, so a size of 2 reaches 1 from the centre. OverlapBox takes half
// extents instead, where 1 means the same box.
void Box(GameObject& object, const Vec3& position, const Vec3& size,
         const Quat& turn = kQuatIdentity) {
    object.transform().SetPositionAndRotation(position, turn);
    object.AddComponent<BoxCollider>().SetSize(size);
}

void Sphere(GameObject& object, const Vec3& position, float radius) {
    object.transform().SetPosition(position);
    object.AddComponent<SphereCollider>().SetRadius(radius);
}

// `height` counts the round ends: height 4 reaches 2 above and below the centre whatever the
// radius.
void UprightCapsule(GameObject& object, const Vec3& position, float radius, float height) {
    object.transform().SetPosition(position);
    auto& capsule = object.AddComponent<CapsuleCollider>();
    capsule.SetRadius(radius);
    capsule.SetHeight(height);
}

void Hull(GameObject& object, const Vec3& position, std::vector<Vec3> points) {
    object.transform().SetPosition(position);
    object.AddComponent<MeshCollider>().SetPoints(std::move(points));
}

// Hands back the query instead of running it, so that it looks at the world only once the collider
// is in place.
auto UnitSphereAtOrigin() {
    return [] { return Physics::OverlapSphere(kVec3Zero, 1.0f); };
}

// Many cases come in pairs that differ by 0.02 in one distance, with the contact point halfway
// between. Keep that margin when adding a case: an exact touch would hang on float rounding.
std::vector<BoundaryCase> BoundaryCases() {
    const Vec3 diagonal = Normalize({1, 1, 1});
    return {
        {"sphere misses a box face 1.01 away",
         [](GameObject& o) {
             // The near face is at 2.01 - 1 = 1.01.
             Box(o, {2.01f, 0, 0}, {2, 2, 2});
         },
         UnitSphereAtOrigin(), false},
        {"sphere touches a box face 0.99 away",
         [](GameObject& o) {
             Box(o, {1.99f, 0, 0}, {2, 2, 2});
         },
         UnitSphereAtOrigin(), true},
        {"sphere misses a box corner 1.01 away",
         [=](GameObject& o) {
             // Adding (1, 1, 1) puts the box's nearest corner at diagonal * 1.01. Each of its
             // coordinates is only about 0.583, so a test that compared the axes one by one would
             // wrongly report a hit.
             Box(o, diagonal * 1.01f + Vec3(1), {2, 2, 2});
         },
         UnitSphereAtOrigin(), false},
        {"sphere touches a box corner 0.99 away",
         [=](GameObject& o) {
             Box(o, diagonal * 0.99f + Vec3(1), {2, 2, 2});
         },
         UnitSphereAtOrigin(), true},
        {"a box turned 45 degrees reaches further with its edge",
         [](GameObject& o) {
             // Turned by 45 degrees the box reaches 1.414 along x instead of 1, so its edge comes
             // to 0.99. Without the turn its face would be at 1.404, out of reach.
             Box(o, {1 + kRoot2 - 0.01f, 0, 0}, {2, 2, 2}, Euler(0, 45, 0));
         },
         UnitSphereAtOrigin(), true},
        {"a turned box's edge misses by 0.01",
         [](GameObject& o) {
             Box(o, {1 + kRoot2 + 0.01f, 0, 0}, {2, 2, 2}, Euler(0, 45, 0));
         },
         UnitSphereAtOrigin(), false},
        {"sphere misses a sphere",
         [](GameObject& o) {
             // The radii add up to 1.5, and the centres are 1.51 apart.
             Sphere(o, {0, 0, 1.51f}, 0.5f);
         },
         UnitSphereAtOrigin(), false},
        {"sphere touches a sphere",
         [](GameObject& o) {
             Sphere(o, {0, 0, 1.49f}, 0.5f);
         },
         UnitSphereAtOrigin(), true},
        {"sphere misses a capsule's side",
         [](GameObject& o) {
             // The side is at 1.51 - 0.5 = 1.01, level with the middle of the capsule, so the
             // round ends play no part.
             UprightCapsule(o, {1.51f, 0, 0}, 0.5f, 4);
         },
         UnitSphereAtOrigin(), false},
        {"sphere touches a capsule's side",
         [](GameObject& o) {
             UprightCapsule(o, {1.49f, 0, 0}, 0.5f, 4);
         },
         UnitSphereAtOrigin(), true},
        {"sphere misses a capsule's end",
         [](GameObject& o) {
             // The lower end is at 3.01 - 2 = 1.01.
             UprightCapsule(o, {0, 3.01f, 0}, 0.5f, 4);
         },
         UnitSphereAtOrigin(), false},
        {"sphere touches a capsule's end",
         [](GameObject& o) {
             UprightCapsule(o, {0, 2.99f, 0}, 0.5f, 4);
         },
         UnitSphereAtOrigin(), true},
        {"sphere misses a hull face",
         [=](GameObject& o) { Hull(o, diagonal * (1 + 1 / kRoot3 + 0.01f), Octahedron()); },
         UnitSphereAtOrigin(), false},
        {"sphere touches a hull face",
         [=](GameObject& o) { Hull(o, diagonal * (1 + 1 / kRoot3 - 0.01f), Octahedron()); },
         UnitSphereAtOrigin(), true},
        {"turned box query misses a box",
         [](GameObject& o) {
             // The query box, turned about z, reaches 1.414 along x; this box's face is at 1.424.
             Box(o, {kRoot2 + 1.01f, 0, 0}, {2, 2, 2});
         },
         [] {
             return Physics::OverlapBox(kVec3Zero, {1, 1, 1}, Euler(0, 0, 45));
         },
         false},
        {"turned box query touches a box",
         [](GameObject& o) {
             Box(o, {kRoot2 + 0.99f, 0, 0}, {2, 2, 2});
         },
         [] {
             return Physics::OverlapBox(kVec3Zero, {1, 1, 1}, Euler(0, 0, 45));
         },
         true},
        {"box query misses a sphere",
         [](GameObject& o) {
             // The sphere's lowest point is at 1.01 over a query box that reaches up to 1. The box
             // is wide in x and z, so only the height decides.
             Sphere(o, {0, 1.51f, 0}, 0.5f);
         },
         [] {
             return Physics::OverlapBox(kVec3Zero, {3, 1, 3});
         },
         false},
        {"box query touches a capsule",
         [](GameObject& o) {
             // The capsule's side is at 2.99 - 0.5 = 2.49, within the half extent of 2.5.
             UprightCapsule(o, {2.99f, 0, 0}, 0.5f, 4);
         },
         [] {
             return Physics::OverlapBox(kVec3Zero, {2.5f, 1, 1});
         },
         true},
        {"box query misses a hull tip",
         [](GameObject& o) {
             // The tip facing the query is at 2.01 - 1 = 1.01, past the box face at 1.
             Hull(o, {0, 0, 2.01f}, Octahedron());
         },
         [] {
             return Physics::OverlapBox(kVec3Zero, {1, 1, 1});
         },
         false},
        {"box query touches a hull tip",
         [](GameObject& o) {
             Hull(o, {0, 0, 1.99f}, Octahedron());
         },
         [] {
             return Physics::OverlapBox(kVec3Zero, {1, 1, 1});
         },
         true},
        {"capsule misses a box beside it",
         [](GameObject& o) {
             // The face is at x = 0.31 and the box spans y from 1 to 3, beside the straight part
             // of the query capsule and clear of its ends.
             Box(o, {1.31f, 2, 0}, {2, 2, 2});
         },
         [] {
             return Physics::OverlapCapsule(kVec3Zero, {0, 4, 0}, 0.3f);
         },
         false},
        {"capsule touches a box beside it",
         [](GameObject& o) {
             Box(o, {1.29f, 2, 0}, {2, 2, 2});
         },
         [] {
             return Physics::OverlapCapsule(kVec3Zero, {0, 4, 0}, 0.3f);
         },
         true},
        {"slanted capsule misses a box edge",
         [](GameObject& o) {
             // The box edge nearest the origin runs along x at y = z = 1 + 0.31 / 1.414 = 1.219.
             // The capsule's axis passes through (0, 1, 1) on the line y + z = 2, so edge and axis
             // are 0.31 apart, just over the radius of 0.3.
             Box(o, {0, 2 + 0.31f / kRoot2, 2 + 0.31f / kRoot2}, {4, 2, 2});
         },
         [] {
             return Physics::OverlapCapsule({0, 0, 2}, {0, 2, 0}, 0.3f);
         },
         false},
        {"slanted capsule touches a box edge",
         [](GameObject& o) {
             Box(o, {0, 2 + 0.29f / kRoot2, 2 + 0.29f / kRoot2}, {4, 2, 2});
         },
         [] {
             return Physics::OverlapCapsule({0, 0, 2}, {0, 2, 0}, 0.3f);
         },
         true},
        {"capsule misses a capsule crossing it",
         [](GameObject& o) {
             // The two axes cross at right angles, 0.61 apart at y = 1, while the radii add up to
             // 0.6. Both capsules run well past the crossing, so the straight parts decide, not
             // the ends.
             o.transform().SetPosition({0.61f, 1, 0});
             auto& capsule = o.AddComponent<CapsuleCollider>();
             capsule.SetRadius(0.3f);
             capsule.SetHeight(6);
             capsule.SetDirection(CapsuleCollider::Direction::Z);
         },
         [] {
             return Physics::OverlapCapsule({0, -1, 0}, {0, 3, 0}, 0.3f);
         },
         false},
        {"capsule touches a hull face",
         [](GameObject& o) {
             // The cube's face is at 1.29 - 1 = 0.29. The query capsule lies along x, parallel to
             // that face, so it touches along a line instead of at one point.
             Hull(o, {0, 0, 1.29f}, CubeCorners(1));
         },
         [] {
             return Physics::OverlapCapsule({-3, 0, 0}, {3, 0, 0}, 0.3f);
         },
         true},
    };
}

class OverlapBoundaryTest : public test::PhysicsFixture,
                            public ::testing::WithParamInterface<BoundaryCase> {};

TEST_P(OverlapBoundaryTest, FindsTheColliderExactlyWhenTheShapesShareAPoint) {
    const BoundaryCase& c = GetParam();
    GameObject& object = CreateGameObject("target");
    c.place(object);
    // The target is the only collider in the world, so the number of hits is the whole answer.
    EXPECT_EQ(c.query().size(), c.found ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Shapes, OverlapBoundaryTest, ::testing::ValuesIn(BoundaryCases()),
                         [](const auto& info) {
                             // gtest takes only letters, digits and underscores in a test name, so
                             // "1.01 away" becomes "1_01_away". Two case names must not become
                             // equal this way, since names within a suite have to be unique.
                             std::string name = info.param.name;
                             for (char& ch : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) {
                                     ch = '_';
                                 }
                             }
                             return name;
                         });

class OverlapQueryTest : public test::PhysicsFixture {};

TEST_F(OverlapQueryTest, LayerMaskPicksTheLayers) {
    // An object without a collider must not add to the count of 4 at the end.
    CreateGameObject("unused");
    for (int layer : {0, 3, 8, 31}) {
        GameObject& object = CreateGameObject("layer " + std::to_string(layer));
        // Set before the collider is added, because a layer changed on a live collider would count
        // only from the next frame.
        object.SetLayer(layer);
        object.AddComponent<SphereCollider>();
    }
    EXPECT_THAT(Names(Physics::OverlapSphere(kVec3Zero, 1, 1u << 3)), ElementsAre("layer 3"));
    // Layer 31 is the top bit of the mask, which is why the shifts use an unsigned 1.
    EXPECT_THAT(Names(Physics::OverlapSphere(kVec3Zero, 1, (1u << 8) | (1u << 31))),
                UnorderedElementsAre("layer 8", "layer 31"));
    EXPECT_THAT(Physics::OverlapSphere(kVec3Zero, 1, 1u << 4), IsEmpty());
    // With no mask given, all four layers are found.
    EXPECT_EQ(Physics::OverlapSphere(kVec3Zero, 1).size(), 4u);
}

TEST_F(OverlapQueryTest, ALayerChangedOnALiveObjectCountsFromTheNextFrame) {
    auto& sphere = Make<SphereCollider>(kVec3Zero, 2);
    sphere.gameObject().SetLayer(5);
    // Still found under the old layer: the world goes by the layer it last read, not the one the
    // object has now.
    EXPECT_EQ(Physics::OverlapSphere(kVec3Zero, 1, 1u << 2).size(), 1u);
    harness.Step();
    EXPECT_THAT(Physics::OverlapSphere(kVec3Zero, 1, 1u << 2), IsEmpty());
    EXPECT_EQ(Physics::OverlapSphere(kVec3Zero, 1, 1u << 5).size(), 1u);
}

// Moves its object to layer 5 in the first update step after `armed` is set, and looks for
// itself there in every step.
class LayerSwitcher : public Component {
public:
    bool armed = false;
    std::vector<bool> foundOnLayer5;

protected:
    void Update() override {
        if (armed) {
            // Cleared at once, so the layer is set in one step only and the later steps just look.
            armed = false;
            gameObject().SetLayer(5);
        }
        // Looks after the switch, so the entry for the switching step shows whether the change was
        // already seen within that step.
        foundOnLayer5.push_back(!Physics::OverlapSphere(kVec3Zero, 1, 1u << 5).empty());
    }
};

// Each update step of a split frame is a frame to the queries: a layer changed in one step
// counts from the next.
TEST_F(OverlapQueryTest, ALayerChangedInOneUpdateStepCountsFromTheNextStepOfTheFrame) {
    auto& sphere = Make<SphereCollider>(kVec3Zero, 2);
    auto& switcher = sphere.gameObject().AddComponent<LayerSwitcher>();
    // Frames timed so that the second step takes no fixed step, which re-reads layers too.
    harness.Step(1, 0.009);
    // Drops the entries of the warm-up frame, leaving only those of the split frame to compare.
    switcher.foundOnLayer5.clear();
    switcher.armed = true;
    // A frame of 0.03 s is longer than one step of 1/60 s (0.0167) and shorter than two, so it
    // splits into two updates and two entries are expected.
    Time::SetMaxUpdateStep(1.0f / 60.0f);
    harness.Step(1, 0.03);
    EXPECT_EQ(switcher.foundOnLayer5, (std::vector<bool>{false, true}));
}

TEST_F(OverlapQueryTest, OnlyEnabledCollidersOnActiveObjectsAreFound) {
    auto& parent = CreateGameObject("parent");
    auto& child = CreateGameObject("child", &parent.transform()).AddComponent<BoxCollider>();
    auto& own = Make<SphereCollider>(kVec3Zero, 0, "own");
    EXPECT_THAT(Names(Physics::OverlapSphere(kVec3Zero, 1)), UnorderedElementsAre("child", "own"));

    // The child goes through its parent, the other through its own collider; both must vanish
    // without a frame in between.
    parent.SetActive(false);
    own.SetEnabled(false);
    EXPECT_THAT(Physics::OverlapSphere(kVec3Zero, 1), IsEmpty());

    parent.SetActive(true);
    // The parent brings the child back, while `own` stays off because its collider is still
    // disabled.
    EXPECT_THAT(Names(Physics::OverlapSphere(kVec3Zero, 1)), ElementsAre("child"));
    DestroyImmediate(child.gameObject());
    EXPECT_THAT(Physics::OverlapSphere(kVec3Zero, 1), IsEmpty());
    // `own` still exists here, so the count leaves out colliders that are switched off.
    EXPECT_EQ(world.ColliderCount(), 0u);
}

TEST_F(OverlapQueryTest, TriggersCountAsTheWorldSettingSays) {
    Make<SphereCollider>(kVec3Zero, 0, "solid");
    Make<SphereCollider>(kVec3Zero, 0, "trigger").SetTrigger(true);
    EXPECT_TRUE(Physics::QueriesHitTriggers());
    EXPECT_EQ(Physics::OverlapSphere(kVec3Zero, 1).size(), 2u);
    Physics::SetQueriesHitTriggers(false);
    EXPECT_THAT(Names(Physics::OverlapSphere(kVec3Zero, 1)), ElementsAre("solid"));
    // Set through the static function and read from the fixture's world: the two are the same
    // setting.
    EXPECT_FALSE(world.QueriesHitTriggers());
}

TEST_F(OverlapQueryTest, QueriesSeeTransformsMovedSinceTheLastStep) {
    auto& box = Make<BoxCollider>({10, 0, 0});
    EXPECT_THAT(Physics::OverlapSphere(kVec3Zero, 1), IsEmpty());
    // No frame is stepped anywhere in this test, so each answer must come from the transforms as
    // they stand. The box is 1 wide, so its near face is now at 0.7.
    box.transform().SetPosition({1.2f, 0, 0});
    EXPECT_EQ(Physics::OverlapSphere(kVec3Zero, 1).size(), 1u);

    auto& parent = CreateGameObject("parent").transform();
    box.transform().SetParent(&parent);
    // Only the parent moves, taking the box from x = 1.2 to 6.2.
    parent.SetPosition({5, 0, 0});
    EXPECT_THAT(Physics::OverlapSphere(kVec3Zero, 1), IsEmpty());
    parent.SetPosition({0, 0, 0});
    parent.SetLocalScale({0.1f, 0.1f, 0.1f});  // the box: 0.1 wide at x = 0.12
    EXPECT_THAT(Physics::OverlapSphere({1.2f, 0, 0}, 0.5f), IsEmpty());
    // 20 * 0.1 makes the box 2 wide, from x = -0.88 to 1.12. That is within 0.5 of the query
    // centre at 1.2.
    box.SetSize({20, 20, 20});
    EXPECT_EQ(Physics::OverlapSphere({1.2f, 0, 0}, 0.5f).size(), 1u);
}

// Sizes follow the lossy scale: the box and capsule per axis, the sphere by its largest axis,
// the capsule's radius by the larger of its two cross axes.
TEST_F(OverlapQueryTest, SizesScaleWithTheObject) {
    auto& box = Make<BoxCollider>({0, 0, 0});
    box.SetCenter({1, 0, 0});
    box.transform().SetLocalScale({2, 1, 1});  // centre now at x = 2, box spans x 1..3
    // The face at x = 3 is 0.9 from the first query and 1.1 from the second.
    EXPECT_EQ(Physics::OverlapSphere({3.9f, 0, 0}, 1).size(), 1u);
    EXPECT_THAT(Physics::OverlapSphere({4.1f, 0, 0}, 1), IsEmpty());
    // The y scale is 1, so the box still reaches only 0.5 up, 1.1 short of the centre. Doubling y
    // as well would give a hit.
    EXPECT_THAT(Physics::OverlapSphere({2, 1.6f, 0}, 1), IsEmpty());

    // The three colliders stand 10 apart in y, so no query can reach more than one of them.
    auto& sphere = Make<SphereCollider>({0, 10, 0});
    sphere.transform().SetLocalScale({1, 3, 1});  // radius 1.5
    // Probed along x, where the scale is 1: the surface is at 1.5 only if the y scale of 3 sets
    // the whole radius.
    EXPECT_EQ(Physics::OverlapSphere({2.4f, 10, 0}, 1).size(), 1u);
    EXPECT_THAT(Physics::OverlapSphere({2.6f, 10, 0}, 1), IsEmpty());

    auto& capsule = Make<CapsuleCollider>({0, 20, 0});
    capsule.transform().SetLocalScale({2, 2, 1});  // radius 1, height 4
    // Probed along z, where the scale is 1. The x scale of 2 sets the radius to 1, leaving a gap
    // of 0.9; the z scale would leave 1.4 and a miss.
    EXPECT_EQ(Physics::OverlapSphere({0, 20, 1.9f}, 1).size(), 1u);
    // The top is at 20 + 2 = 22, so this query is 0.9 away and the next one 1.1.
    EXPECT_EQ(Physics::OverlapSphere({0, 22.9f, 0}, 1).size(), 1u);
    EXPECT_THAT(Physics::OverlapSphere({0, 23.1f, 0}, 1), IsEmpty());
}

TEST_F(OverlapQueryTest, TurnedObjectsTurnTheirColliders) {
    auto& capsule = Make<CapsuleCollider>({0, 0, 0});
    capsule.SetRadius(0.25f);
    capsule.SetHeight(4);
    capsule.transform().SetRotation(Euler(0, 0, 90));  // lying along x
    // The capsule reaches 2 from its centre, so x = 1.9 lies inside its end once it is turned; y =
    // 1.9 would lie inside if it were not.
    EXPECT_EQ(Physics::OverlapSphere({1.9f, 0, 0}, 0.1f).size(), 1u);
    EXPECT_THAT(Physics::OverlapSphere({0, 1.9f, 0}, 0.1f), IsEmpty());

    auto& hull = Make<MeshCollider>({0, 10, 0});
    // A sliver 4 long and at most 0.1 thick, so a tiny sphere near the far end tells which way it
    // points.
    hull.SetPoints({{0, 0, 0}, {4, 0, 0}, {0, 0.1f, 0}, {0, 0, 0.1f}});
    hull.transform().SetRotation(Euler(0, -90, 0));  // its long edge turns from +x to +z
    EXPECT_EQ(Physics::OverlapSphere({0, 10, 3.9f}, 0.05f).size(), 1u);
    EXPECT_THAT(Physics::OverlapSphere({3.9f, 10, 0}, 0.05f), IsEmpty());
}

TEST_F(OverlapQueryTest, HullKeepsOnlyItsCornersAndNeedsPoints) {
    auto& hull = Make<MeshCollider>(kVec3Zero);
    // A hull without points is found by no query, even one centred on its object.
    EXPECT_THAT(Physics::OverlapSphere(kVec3Zero, 5), IsEmpty());
    std::vector<Vec3> points = CubeCorners(1);
    // Both extra points lie inside the cube, so of the ten given only the eight corners are kept.
    points.push_back({0, 0, 0});
    points.push_back({0.5f, 0.5f, 0.5f});
    hull.SetPoints(points);
    EXPECT_EQ(hull.Points().size(), 8u);
    // The sphere reaches down to z = 0.99, just through the face at 1.
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 1.5f}, 0.51f).size(), 1u);
}

TEST_F(OverlapQueryTest, NonAllocFillsTheBufferUpToItsSize) {
    for (int i = 0; i < 5; ++i) {
        Make<SphereCollider>({static_cast<float>(i), 0, 0});
    }
    Collider* hits[3] = {};
    // All five spheres are in reach. The result is the number stored, not the number found, so a
    // full buffer does not tell whether there were more.
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({2, 0, 0}, 10, hits), 3);
    // The sphere at x = 1 begins at 0.5, beyond this small box, so only the one at the origin is
    // hit.
    EXPECT_EQ(Physics::OverlapBoxNonAlloc({0, 0, 0}, {0.1f, 0.1f, 0.1f}, hits), 1);
    EXPECT_EQ(hits[0]->transform().Position(), kVec3Zero);
    // The axis runs 5 above the centres and 4.5 above the tops of the spheres, so a radius of 4.6
    // reaches all five, and again three fit.
    EXPECT_EQ(Physics::OverlapCapsuleNonAlloc({0, 5, 0}, {4, 5, 0}, 4.6f, hits), 3);
    // An empty buffer is allowed and gives 0.
    EXPECT_EQ(Physics::OverlapCapsuleNonAlloc({0, 5, 0}, {4, 5, 0}, 4.6f, {}), 0);
}

// Uses no fixture, since the fixture would bring a world. A collider may be added without one, and
// a query then returns an empty list.
TEST(PhysicsWithoutWorldTest, QueriesFindNothing) {
    Harness harness;
    CreateGameObject("loose").AddComponent<SphereCollider>();
    EXPECT_EQ(PhysicsWorld::Current(), nullptr);
    EXPECT_THAT(Physics::OverlapSphere(kVec3Zero, 1), IsEmpty());
}

TEST(PhysicsWorldLifetimeTest, ObjectsMayOutliveTheirWorld) {
    Harness harness;
    auto world = std::make_unique<PhysicsWorld>();
    harness.GetEngine().AddSystem(*world);
    auto& sphere = CreateGameObject("ball").AddComponent<SphereCollider>();
    EXPECT_EQ(Physics::OverlapSphere(kVec3Zero, 1).size(), 1u);
    // The engine was given the world by reference, so it has to let go of it before the world is
    // destroyed.
    harness.GetEngine().RemoveSystem(*world);
    world.reset();
    // Switching off and on makes the collider leave and join a world after its own is gone;
    // neither may touch the old one.
    sphere.SetEnabled(false);
    sphere.SetEnabled(true);
    EXPECT_THAT(Physics::OverlapSphere(kVec3Zero, 1), IsEmpty());
}

// A switched-off collider keeps its place in the world it left: it may be destroyed before or
// after that world, and switched on in another world it is found there and no longer in the
// first, with either query method.
TEST(PhysicsWorldLifetimeTest, ASwitchedOffColliderMayMoveToAnotherWorldOrGoFirst) {
    for (auto method :
         {PhysicsWorld::QueryMethod::ShapeTests, PhysicsWorld::QueryMethod::BulletContactTest}) {
        Harness harness;
        // Held by pointer so that it can end halfway through, while `second` and the colliders
        // live on.
        auto first = std::make_unique<PhysicsWorld>();
        first->SetQueryMethod(method);
        auto& moving = CreateGameObject("moving").AddComponent<SphereCollider>();
        auto& going = CreateGameObject("going").AddComponent<SphereCollider>();
        auto& staying = CreateGameObject("staying").AddComponent<SphereCollider>();
        moving.SetEnabled(false);
        going.SetEnabled(false);
        staying.SetEnabled(false);
        // Destroyed while the world it was switched off in still exists; `staying` is destroyed
        // after that world is gone.
        DestroyImmediate(going.gameObject());

        PhysicsWorld second;
        second.SetQueryMethod(method);
        // Has to come before the collider is switched on, since that is when it joins the current
        // world.
        second.MakeCurrent();
        moving.SetEnabled(true);
        Collider* hits[4];
        // The mask has all 32 bits set, so a miss in the first world cannot be down to the layer.
        EXPECT_EQ(second.OverlapSphere(kVec3Zero, 1, hits, 0xFFFFFFFFu), 1);
        EXPECT_EQ(first->OverlapSphere(kVec3Zero, 1, hits, 0xFFFFFFFFu), 0);
        first.reset();
        DestroyImmediate(staying.gameObject());
        // A second round of off and on, now with the first world gone, shows that the collider
        // belongs to `second` alone.
        moving.SetEnabled(false);
        EXPECT_EQ(second.OverlapSphere(kVec3Zero, 1, hits, 0xFFFFFFFFu), 0);
        moving.SetEnabled(true);
        EXPECT_EQ(second.OverlapSphere(kVec3Zero, 1, hits, 0xFFFFFFFFu), 1);
    }
}

TEST(PhysicsWorldLifetimeTest, TheCurrentWorldIsTheFirstOrTheOneMadeCurrent) {
    PhysicsWorld first;
    PhysicsWorld second;
    // Creating a second world does not replace the current one; only MakeCurrent does.
    EXPECT_EQ(PhysicsWorld::Current(), &first);
    second.MakeCurrent();
    EXPECT_EQ(PhysicsWorld::Current(), &second);
}

}  // namespace
