/*
 * Checks that transforms combine position, rotation and scale down a parent chain, that world
 * setters convert back to local values, and that template clones land where asked. The expected
 * numbers fix the conventions: y is up, an unrotated object faces +z with +x on its right, and a
 * yaw of 90 degrees turns +z to +x. The fixture gives its tests a parent with one child. Steps
 * within a test build on the pose left by earlier ones, so reordering them changes the expected
 * values.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Harness.h"
#include "engine/core/Math.h"
#include "engine/core/Template.h"

using namespace engine;

namespace {

// Compares each component with a small tolerance, because rotations leave rounding errors that an
// exact comparison would reject.
void ExpectNear(const Vec3& actual, const Vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class TransformTest : public ::testing::Test {
protected:
    // Members are initialised in declaration order, so the harness is up before the next two lines
    // create objects.
    Harness harness;
    Transform& parent = CreateGameObject("parent").transform();
    Transform& child = CreateGameObject("child", &parent).transform();
};

TEST_F(TransformTest, WorldPlacementComposesDownTheTree) {
    parent.SetPosition({10, 0, 0});
    parent.SetRotation(Euler(0, 90, 0));
    parent.SetLocalScale({2, 2, 2});
    child.SetLocalPosition({0, 0, 1});
    // The local (0, 0, 1) is scaled to (0, 0, 2), turned by the yaw to (2, 0, 0), then moved by
    // (10, 0, 0).
    ExpectNear(child.Position(), {12, 0, 0});
    ExpectNear(child.Forward(), {1, 0, 0});
    ExpectNear(child.LossyScale(), {2, 2, 2});

    child.SetPosition({10, 0, -4});
    // The way back undoes the same steps in reverse: the offset (0, 0, -4) turns to (4, 0, 0) and
    // is divided by the scale 2.
    ExpectNear(child.LocalPosition(), {2, 0, 0});
    ExpectNear(child.InverseTransformPoint(child.TransformPoint({1, 2, 3})), {1, 2, 3});
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPlacementOrTheLocalOne) {
    GameObject& other = CreateGameObject("other");
    other.transform().SetPositionAndRotation({0, 5, 0}, Euler(0, -90, 0));
    parent.SetPosition({3, 0, 0});
    child.SetLocalPosition({0, 0, 2});

    // Keeping the world pose means a new local one: the offset from `other` is (3, -5, 2), and
    // undoing its yaw of -90 gives (2, -5, -3).
    child.SetParent(&other.transform(), true);
    ExpectNear(child.Position(), {3, 0, 2});
    ExpectNear(child.Forward(), {0, 0, 1});

    // Under `other` the child's local position is (2, -5, -3); keeping it under `parent`
    // moves the child in the world.
    ExpectNear(child.LocalPosition(), {2, -5, -3});
    child.SetParent(&parent, false);
    ExpectNear(child.LocalPosition(), {2, -5, -3});
    // `parent` is unrotated at (3, 0, 0), so the kept local position is simply added to it.
    ExpectNear(child.Position(), {5, -5, -3});

    child.SetParent(nullptr);
    EXPECT_EQ(child.Parent(), nullptr);
    EXPECT_EQ(other.transform().ChildCount(), 0);
}

TEST_F(TransformTest, AxesFollowTheRotation) {
    struct Case {
        Vec3 euler, forward, right, up;
    };
    for (const Case& c : {Case{{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
                          Case{{0, 90, 0}, {1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
                          Case{{0, -90, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                          Case{{90, 0, 0}, {0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
                          Case{{0, 0, 90}, {0, 0, 1}, {0, 1, 0}, {-1, 0, 0}}}) {
        parent.SetEulerAngles(c.euler);
        ExpectNear(parent.Forward(), c.forward);
        ExpectNear(parent.Right(), c.right);
        ExpectNear(parent.Up(), c.up);
    }
}

TEST_F(TransformTest, EulerAnglesRoundTrip) {
    for (Vec3 euler : {Vec3{0, 0, 0}, Vec3{10, 20, 30}, Vec3{0, 270, 0}, Vec3{300, 45, 0},
                       Vec3{0, 180, 15}, Vec3{80, 350, 355}}) {
        parent.SetEulerAngles(euler);
        Vec3 back = parent.EulerAngles();
        // Compares the rotations rather than the numbers, since different angle triples can
        // describe the same rotation.
        EXPECT_LT(Angle(Euler(back), Euler(euler)), 1e-2f)
            << back.x << " " << back.y << " " << back.z;
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(back[axis], 0.0f);
            EXPECT_LT(back[axis], 360.0f);
        }
    }
    // A negative angle reads back in the range from 0 up to but not including 360, so -90 becomes
    // 270.
    parent.SetEulerAngles({0, -90, 0});
    EXPECT_NEAR(parent.EulerAngles().y, 270.0f, 1e-3f);
}

TEST_F(TransformTest, SetForwardAndLookAt) {
    parent.SetForward({-1, 0, 0});
    ExpectNear(parent.Forward(), {-1, 0, 0});
    ExpectNear(parent.Up(), {0, 1, 0});
    parent.SetPosition({1, 1, 1});
    parent.LookAt({1, 1, 5});
    ExpectNear(parent.Forward(), {0, 0, 1});
    // Straight up is parallel to the up axis, which then can't settle the roll, so only the
    // forward axis is checked.
    parent.SetForward({0, 1, 0});
    ExpectNear(parent.Forward(), {0, 1, 0});
}

TEST_F(TransformTest, RotateAroundAPointMovesAndTurns) {
    parent.SetPosition({0, 0, 5});
    parent.RotateAround({0, 0, 0}, kVec3Up, 90);
    ExpectNear(parent.Position(), {5, 0, 0});
    ExpectNear(parent.Forward(), {1, 0, 0});
    parent.RotateAround({5, 0, 1}, kVec3Up, -90);
    // The offset from the pivot is (0, 0, -1); a yaw of -90 turns it to (1, 0, 0), which gives (6,
    // 0, 1).
    ExpectNear(parent.Position(), {6, 0, 1});
    ExpectNear(parent.Forward(), {0, 0, 1});
}

TEST_F(TransformTest, RotateInOwnOrWorldAxes) {
    parent.SetEulerAngles({0, 90, 0});
    // In its own axes the pitch acts before the yaw, so forward tips straight down. About the
    // world x axis, below, forward already lies on that axis and only up moves.
    parent.Rotate({90, 0, 0}, Transform::Space::Self);
    ExpectNear(parent.Forward(), {0, -1, 0});
    parent.SetEulerAngles({0, 90, 0});
    parent.Rotate({90, 0, 0}, Transform::Space::World);
    ExpectNear(parent.Forward(), {1, 0, 0});
    ExpectNear(parent.Up(), {0, 0, 1});
}

TEST_F(TransformTest, HierarchyQueries) {
    Transform& grandchild = CreateGameObject("grandchild", &child).transform();
    EXPECT_EQ(parent.Find("grandchild"), &grandchild);
    // The depth limit of 1 covers direct children only, and the grandchild is two levels down.
    EXPECT_EQ(parent.Find("grandchild", 1), nullptr);
    EXPECT_TRUE(grandchild.IsChildOf(parent));
    EXPECT_EQ(&grandchild.Root(), &parent);
    parent.SetParent(&grandchild);
    EXPECT_EQ(parent.Parent(), nullptr) << "a cycle is refused";
    Transform& second = CreateGameObject("second", &parent).transform();
    EXPECT_EQ(second.SiblingIndex(), 1);
    second.SetSiblingIndex(0);
    EXPECT_EQ(&parent.GetChild(0), &second);
}

}  // namespace

namespace {

TEST(InstantiateTest, PlacesTheCloneInTheWorldOrKeepsItsLocalPlacement) {
    Harness harness;
    Template marker{
        "marker", [](GameObject& root) {
            root.transform().SetLocalPosition({0, 1, 0});
            CreateGameObject("tip", &root.transform()).transform().SetLocalPosition({0, 0, 2});
        }};
    GameObject& holder = CreateGameObject("holder");
    holder.transform().SetPositionAndRotation({10, 0, 0}, Euler(0, 90, 0));

    // The given pose is a world pose: it replaces the template root's own (0, 1, 0), and the
    // holder's position and yaw don't add to it.
    GameObject& placed = Instantiate(marker, {0, 0, 5}, Euler(0, -90, 0), &holder.transform());
    ExpectNear(placed.transform().Position(), {0, 0, 5});
    ExpectNear(placed.transform().Forward(), {-1, 0, 0});
    // The tip's local (0, 0, 2) turns with the clone's yaw of -90 to (-2, 0, 0) and is added to
    // (0, 0, 5).
    ExpectNear(placed.transform().Find("tip")->Position(), {-2, 0, 5});
    EXPECT_EQ(placed.transform().Parent(), &holder.transform());

    GameObject& local = Instantiate(marker, &holder.transform());
    ExpectNear(local.transform().LocalPosition(), {0, 1, 0});
    ExpectNear(local.transform().Position(), {10, 1, 0});
    EXPECT_EQ(local.Name(), "marker");
}

}  // namespace
