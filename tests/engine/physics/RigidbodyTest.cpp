/*
 * Tests how a rigid body moves when the world steps: forces, spin, kinematic control, collisions,
 * and what happens when objects are switched off, moved or rebuilt. Most tests place balls, set
 * them up through the body or its transform, step a counted number of frames and compare the
 * transform or velocity with a value worked out by hand. A frame and a physics step are both 0.02
 * s, so frame counts convert directly into time and distance. Some checks read the velocity before
 * the first step, because an impulse must show at once.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;

namespace {

constexpr double kStep = 0.02;  // one fixed step per frame
constexpr float kGravity = 9.81f;

// The tolerance applies to each component separately, not to the distance between the two points.
void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class RigidbodyTest : public test::PhysicsFixture {
protected:
    // A ball of radius 0.5 with a body.
    Rigidbody& Ball(const Vec3& position, Transform* parent = nullptr) {
        // The position is set through the transform after parenting, so it is a world position
        // even for a child. The collider is added before the body.
        GameObject& object = CreateGameObject("ball", parent);
        object.transform().SetPosition(position);
        object.AddComponent<SphereCollider>();
        return object.AddComponent<Rigidbody>();
    }

    void StepFrames(int frames) { harness.Step(frames, kStep); }
};

struct ImpulseCase {
    float mass;
    Vec3 impulse;
    Vec3 velocity;
};

class ImpulseTest : public RigidbodyTest, public ::testing::WithParamInterface<ImpulseCase> {};

// The velocity is read once before any step and once after one. For mass 1 and impulse 15 it is 15
// at first, then 15 - 9.81 * 0.02 = 14.8038. The position must advance by that new velocity, not
// the old one, so y becomes 10 + 14.8038 * 0.02 = 10.296.
TEST_P(ImpulseTest, ChangesTheVelocityAtOnceByImpulseOverMass) {
    const ImpulseCase& c = GetParam();
    Rigidbody& body = Ball({0, 10, 0});
    body.SetMass(c.mass);
    body.AddForce(c.impulse, Rigidbody::ForceMode::Impulse);
    ExpectNear(body.Velocity(), c.velocity);

    StepFrames(1);
    ExpectNear(body.Velocity(), c.velocity - Vec3(0, kGravity * kStep, 0));
    ExpectNear(body.transform().Position(), Vec3(0, 10, 0) + body.Velocity() * float(kStep));
}

// Masses above, at and below one show the division: {3, 0, -4} over 0.5 gives {6, 0, -8}.
INSTANTIATE_TEST_SUITE_P(Masses, ImpulseTest,
                         ::testing::Values(ImpulseCase{1, {0, 15, 0}, {0, 15, 0}},
                                           ImpulseCase{2, {0, 10, 0}, {0, 5, 0}},
                                           ImpulseCase{0.5f, {3, 0, -4}, {6, 0, -8}}));

// The sum 1 + 2 + ... + 50 is 1275, so the falling ball ends near y = -5.003. The floating one
// must not drift at all.
TEST_F(RigidbodyTest, GravityPullsOnlyBodiesThatUseIt) {
    Rigidbody& falling = Ball({0, 0, 0});
    Rigidbody& floating = Ball({5, 0, 0});
    floating.SetUseGravity(false);
    StepFrames(50);
    // Semi-implicit Euler over 50 steps of 0.02 s: g dt^2 (1 + 2 + ... + 50).
    EXPECT_NEAR(falling.transform().Position().y, -kGravity * 0.0004f * 1275.0f, 1e-3f);
    ExpectNear(floating.transform().Position(), {5, 0, 0});
}

// Both bodies are turned first, so a torque wrongly applied about a local axis would show up as
// spin about y or z. The shapes are equal, so four times the mass must give a quarter of the spin.
TEST_F(RigidbodyTest, TorqueImpulseSpinsAboutTheWorldAxis) {
    Rigidbody& light = Ball({0, 0, 0});
    Rigidbody& heavy = Ball({5, 0, 0});
    light.SetMass(20);
    heavy.SetMass(80);
    for (Rigidbody* body : {&light, &heavy}) {
        body->SetUseGravity(false);
        body->transform().SetRotation(Euler(0, 90, 30));
    }
    StepFrames(1);
    light.AddTorque({15, 0, 0}, Rigidbody::ForceMode::Impulse);
    heavy.AddTorque({15, 0, 0}, Rigidbody::ForceMode::Impulse);
    Vec3 spin = light.AngularVelocity();
    EXPECT_GT(spin.x, 1.0f);
    // The light body must stay under the cap, or the ratio of four checked below would no longer
    // hold.
    EXPECT_LT(spin.x, light.MaxAngularVelocity());
    EXPECT_NEAR(spin.y, 0, 1e-3f);
    EXPECT_NEAR(spin.z, 0, 1e-3f);
    EXPECT_NEAR(heavy.AngularVelocity().x, spin.x / 4, 1e-3f);

    Quat before = light.transform().Rotation();
    StepFrames(1);
    // New rotation times the inverse of the old one gives the turn in world space. Its angle must
    // be the spin times one step, in radians, and its axis world x.
    Quat turn = light.transform().Rotation() * Inverse(before);
    EXPECT_NEAR(glm::angle(turn), spin.x * kStep, 1e-3f);
    ExpectNear(glm::axis(turn), {1, 0, 0}, 1e-3f);
}

// The first cap shows straight after AddTorque, before any step, at the default limit of 7. The
// second raises the limit to 20, asks for 30 and checks the length after a step.
TEST_F(RigidbodyTest, SpinIsCappedAtTheMaximumAngularVelocity) {
    Rigidbody& body = Ball({0, 0, 0});
    body.AddTorque({15, 0, 0}, Rigidbody::ForceMode::Impulse);
    ExpectNear(body.AngularVelocity(), {7, 0, 0});
    body.SetMaxAngularVelocity(20);
    body.SetAngularVelocity({0, 30, 0});
    StepFrames(1);
    EXPECT_NEAR(Length(body.AngularVelocity()), 20, 0.05f);  // less a little damping
}

// Neither gravity nor the impulse may move the body in five steps. Moving its transform must carry
// the collider along, which the overlap query at the new place confirms.
TEST_F(RigidbodyTest, KinematicBodyFollowsItsTransformAndIgnoresForces) {
    Rigidbody& body = Ball({0, 0, 0});
    body.SetKinematic(true);
    body.AddForce({0, 100, 0}, Rigidbody::ForceMode::Impulse);
    StepFrames(5);
    ExpectNear(body.transform().Position(), {0, 0, 0});
    body.transform().SetPosition({3, 1, 0});
    StepFrames(1);
    ExpectNear(body.transform().Position(), {3, 1, 0});
    EXPECT_EQ(Physics::OverlapSphere({3, 1, 0}, 0.1f).size(), 1u);
}

// The balls start 1.2 apart and touch at 1.0, so contact comes after about four frames of 0.05.
// The pusher ends at x = -0.2, which leaves the other ball near 0.8 or beyond; a pusher that
// passed through would leave it at 0.
TEST_F(RigidbodyTest, KinematicBodyPushesADynamicOne) {
    Rigidbody& pusher = Ball({-1.2f, 0, 0});
    pusher.SetKinematic(true);
    Rigidbody& pushed = Ball({0, 0, 0});
    pushed.SetUseGravity(false);
    for (int frame = 0; frame < 20; ++frame) {
        pusher.transform().Translate({0.05f, 0, 0});
        StepFrames(1);
    }
    EXPECT_GT(pushed.transform().Position().x, 0.5f);
}

// Moving, releasing and kicking happen with no step between them, so the body must start from y =
// 4 and not from its last stepped place at 2. One step then gives 4 + (10 - 0.1962) * 0.02 =
// 4.196.
TEST_F(RigidbodyTest, ReleasedBodyTakesAnImpulseInTheSameStep) {
    Rigidbody& body = Ball({0, 2, 0});
    body.SetKinematic(true);
    StepFrames(3);
    body.transform().SetPosition({0, 4, 0});
    body.SetKinematic(false);
    body.AddForce({0, 10, 0}, Rigidbody::ForceMode::Impulse);
    ExpectNear(body.Velocity(), {0, 10, 0});
    StepFrames(1);
    EXPECT_NEAR(body.transform().Position().y, 4 + (10 - kGravity * kStep) * kStep, 1e-4f);
}

// The parent moves every frame; the child's world path is the one a free twin takes.
TEST_F(RigidbodyTest, DynamicChildKeepsItsWorldPathWhenItsParentMoves) {
    Transform& parent = CreateGameObject("parent").transform();
    Rigidbody& child = Ball({0, 5, 0}, &parent);
    // The twin has no parent and starts 10 away on z, which keeps the two from touching while they
    // fly the same path.
    Rigidbody& twin = Ball({0, 5, 10});
    for (Rigidbody* body : {&child, &twin}) {
        body->AddForce({1, 2, 0}, Rigidbody::ForceMode::Impulse);
    }
    for (int frame = 0; frame < 30; ++frame) {
        // The parent moves before the step, which drags the child's transform along with it. The
        // step must put the child back on its own path rather than take the drag for a move by
        // hand.
        parent.Translate({0.5f, 0, 0.25f});
        parent.Rotate({0, 10, 0});
        if (frame == 15) {
            child.SetMass(
                1);  // rebuilt mid-flight, where it flies rather than where it was dragged
            twin.SetMass(1);
        }
        StepFrames(1);
        ExpectNear(child.transform().Position(), twin.transform().Position() - Vec3(0, 0, 10));
    }
    // Guards against both balls standing still, which would also satisfy the comparison above. At
    // 1 unit per second, 0.6 s carries them to about 0.6.
    EXPECT_GT(child.transform().Position().x, 0.5f);
}

// Five steps take the ball to x = 0.1 before it is placed at x = 0. The next step must add 0.02 to
// the new place, and the velocity must survive the move.
TEST_F(RigidbodyTest, DynamicBodyMovedByHandStartsFromThere) {
    Rigidbody& body = Ball({0, 0, 0});
    body.SetUseGravity(false);
    body.SetVelocity({1, 0, 0});
    StepFrames(5);
    body.transform().SetPosition({0, 20, 0});
    StepFrames(1);
    ExpectNear(body.transform().Position(), {0.02f, 20, 0});
    ExpectNear(body.Velocity(), {1, 0, 0});
}

// The box is 1 high and centred at -0.5, so its top is at y = 0 and a ball of radius 0.5 rests at
// 0.5. The fall takes about 0.7 s of the 3 s allowed; the rest is for settling.
TEST_F(RigidbodyTest, BallComesToRestOnABox) {
    auto& floor = Make<BoxCollider>({0, -0.5f, 0});
    floor.SetSize({10, 1, 10});
    Rigidbody& ball = Ball({0, 3, 0});
    StepFrames(150);
    EXPECT_NEAR(ball.transform().Position().y, 0.5f, 0.05f);
    EXPECT_NEAR(Length(ball.Velocity()), 0, 0.05f);
}

// While no body is dynamic the world leaves Bullet's copies of standing colliders where they
// were; the first dynamic body must find them where they are now.
TEST_F(RigidbodyTest, ReleasedBallLandsOnABoxMovedWhileNothingFell) {
    auto& floor = Make<BoxCollider>({0, -0.5f, 0});
    floor.SetSize({4, 1, 4});
    Rigidbody& ball = Ball({20, 3, 0});
    ball.SetKinematic(true);
    StepFrames(5);
    // The floor now spans x from 18 to 22, under the ball. At its old place it spanned -2 to 2, so
    // a stale copy would let the ball fall past.
    floor.transform().SetPosition({20, -0.5f, 0});
    StepFrames(5);
    ball.SetKinematic(false);
    StepFrames(150);
    EXPECT_NEAR(ball.transform().Position().y, 0.5f, 0.05f);
}

// Two balls a unit either side of the origin make one body: it lands on both.
TEST_F(RigidbodyTest, BodyOfTwoCollidersRestsOnBoth) {
    auto& floor = Make<BoxCollider>({0, -0.5f, 0});
    floor.SetSize({10, 1, 10});
    GameObject& dumbbell = CreateGameObject("dumbbell");
    dumbbell.transform().SetPosition({0, 2, 0});
    dumbbell.AddComponent<SphereCollider>().SetCenter({-1, 0, 0});
    dumbbell.AddComponent<SphereCollider>().SetCenter({1, 0, 0});
    Rigidbody& body = dumbbell.AddComponent<Rigidbody>();
    StepFrames(150);
    ExpectNear(body.transform().Position(), {0, 0.5f, 0}, 0.05f);
    // The right axis staying on world x shows that the body lies level; support under one ball
    // alone would tip it.
    ExpectNear(body.transform().Right(), {1, 0, 0}, 0.01f);
}

// A pooled floor piece: switched off under a resting ball it lets the ball fall at once, and
// switched on again (where it was moved meanwhile) it holds a ball as a new one would, round
// after round.
TEST_F(RigidbodyTest, AFloorSwitchedOffDropsTheBallAndSwitchedOnAgainHoldsIt) {
    auto& floor = Make<BoxCollider>({0, -0.5f, 0});
    floor.SetSize({4, 1, 4});
    Rigidbody& ball = Ball({0, 1, 0});
    for (int round = 0; round < 3; ++round) {
        // The floor's x in this round: 0, 10, then 20.
        const float x = 10.0f * static_cast<float>(round);
        StepFrames(100);
        ASSERT_NEAR(ball.transform().Position().y, 0.5f, 0.05f) << "round " << round;
        floor.SetEnabled(false);
        // Half a second of free fall is about 1.27, from 0.5 to about -0.77. A ball left resting
        // on a floor that is gone would still be at 0.5.
        StepFrames(25);
        EXPECT_LT(ball.transform().Position().y, -0.5f) << "round " << round;
        floor.transform().SetPosition({x + 10.0f, -0.5f, 0});
        floor.SetEnabled(true);
        // The ball starts each round from the same height and at rest, so speed gained in the last
        // fall does not carry over.
        ball.transform().SetPosition({x + 10.0f, 1, 0});
        ball.SetVelocity(kVec3Zero);
    }
}

// The tumble of a dead runner: the collider goes off, the body is released and kicked, and
// the collider comes back a second later without stopping the flight.
TEST_F(RigidbodyTest, BodyFliesOnWhileItsColliderIsSwitchedOffAndOn) {
    auto& floor = Make<BoxCollider>({0, -0.5f, 0});
    floor.SetSize({40, 1, 40});
    GameObject& model = CreateGameObject("model");
    model.transform().SetPosition({0, 0.5f, 0});
    auto& collider = model.AddComponent<BoxCollider>();
    Rigidbody& body = model.AddComponent<Rigidbody>();
    body.SetKinematic(true);
    StepFrames(2);

    // The box stands right on the floor, so its collider goes off before the release and no
    // contact disturbs the kick.
    collider.SetEnabled(false);
    body.SetKinematic(false);
    StepFrames(1);
    body.AddForce({0, 15, 0}, Rigidbody::ForceMode::Impulse);
    body.AddTorque({15, 0, 0}, Rigidbody::ForceMode::Impulse);
    StepFrames(25);
    Vec3 velocity = body.Velocity();
    collider.SetEnabled(true);
    StepFrames(1);
    // Only one step of gravity, 0.1962, may separate the two velocities. A body that lost its
    // motion when the collider came back would fail here.
    EXPECT_NEAR(body.Velocity().y, velocity.y - kGravity * kStep, 1e-3f);
    EXPECT_GT(body.transform().Position().y, 3.0f);
    StepFrames(200);
    EXPECT_NEAR(body.transform().Position().y, 0.5f, 0.1f);
}

// Sixty steps of free fall cover about 7.2, well past the floor; a solid box would have held the
// ball at 0.5.
TEST_F(RigidbodyTest, TriggerBoxLetsTheBallThrough) {
    auto& floor = Make<BoxCollider>({0, -0.5f, 0});
    floor.SetSize({10, 1, 10});
    floor.SetTrigger(true);
    Rigidbody& ball = Ball({0, 3, 0});
    StepFrames(60);
    EXPECT_LT(ball.transform().Position().y, -1.0f);
}

// The impulse gives a velocity of 2, which must remain readable while no body is in the world. The
// zero set while inactive must then win: the old velocity would carry the ball 0.12 along z in
// three steps.
TEST_F(RigidbodyTest, VelocityIsKeptWhileTheObjectIsInactive) {
    Rigidbody& body = Ball({0, 0, 0});
    body.SetUseGravity(false);
    body.SetVelocity({0, 0, 0});
    body.AddForce({0, 0, 2}, Rigidbody::ForceMode::Impulse);
    body.gameObject().SetActive(false);
    EXPECT_EQ(world.BodyCount(), 0u);
    ExpectNear(body.Velocity(), {0, 0, 2});
    body.SetVelocity({0, 0, 0});
    body.gameObject().SetActive(true);
    body.transform().SetPosition({1, 1, 1});
    StepFrames(3);
    ExpectNear(body.transform().Position(), {1, 1, 1});
}

// The floor's top is at -0.5. With no shape to touch it, the body falls about 5 in one second.
TEST_F(RigidbodyTest, BodyWithoutCollidersStillFalls) {
    GameObject& object = CreateGameObject("shapeless");
    Rigidbody& body = object.AddComponent<Rigidbody>();
    auto& floor = Make<BoxCollider>({0, -1, 0});
    floor.SetSize({10, 1, 10});
    StepFrames(50);
    EXPECT_LT(body.transform().Position().y, -4.0f);
}

// Ten steps of 0.2 carry the ball to x = 2. A query of radius 0.4 reaches a ball of 0.5 only
// within 0.9, so the one at the origin must find nothing.
TEST_F(RigidbodyTest, QueriesFindABodysCollidersWhereTheStepLeftThem) {
    Rigidbody& body = Ball({0, 0, 0});
    body.SetUseGravity(false);
    body.SetVelocity({10, 0, 0});
    StepFrames(10);
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 0.4f).empty());
    EXPECT_EQ(Physics::OverlapSphere({2, 0, 0}, 0.4f).size(), 1u);
}

}  // namespace
