/*
 * Checks the math helpers against values worked out by hand and against properties that must hold
 * throughout a simulated motion. The SmoothDamp tests feed each result and the running velocity
 * into the next call and check every frame as well as the end. The other tests are single calls,
 * many with edge inputs such as zero vectors or factors outside 0 to 1.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Math.h"

using namespace engine;

namespace {

struct DampCase {
    float start, target, smoothTime, deltaTime;
};

class SmoothDampTest : public ::testing::TestWithParam<DampCase> {};

TEST_P(SmoothDampTest, ConvergesWithoutOvershoot) {
    const DampCase& c = GetParam();
    float value = c.start;
    // Carried from call to call, so it is set once, outside the loop.
    float velocity = 0;
    bool rising = c.target > c.start;
    float previous = value;
    // Long enough for the slowest case: 2000 frames of 0.02 s are 40 s, or 20 times its smoothTime
    // of 2.
    for (int frame = 0; frame < 2000; ++frame) {
        value = SmoothDamp(value, c.target, velocity, c.smoothTime, c.deltaTime);
        if (rising) {
            ASSERT_LE(value, c.target) << "frame " << frame;
            ASSERT_GE(value, previous) << "frame " << frame;
        } else {
            ASSERT_GE(value, c.target) << "frame " << frame;
            ASSERT_LE(value, previous) << "frame " << frame;
        }
        previous = value;
    }
    EXPECT_NEAR(value, c.target, 1e-3f);
}

// The cases include falling values, a frame of 1/3 s that is over six times the smoothTime of
// 0.05, and a smoothTime of zero.
INSTANTIATE_TEST_SUITE_P(Cases, SmoothDampTest,
                         ::testing::Values(DampCase{0, 10, 0.3f, 1 / 60.f},
                                           DampCase{5, -5, 0.1f, 1 / 60.f},
                                           DampCase{0, 1, 0.05f, 1 / 3.f},
                                           DampCase{100, 99, 2.0f, 0.02f},
                                           DampCase{0, 10, 0.0f, 1 / 60.f}));

TEST(MathTest, SmoothDampOfVectorsStopsAtTheTarget) {
    Vec3 value{0, 0, 0};
    Vec3 velocity{0, 0, 0};
    Vec3 target{3, -4, 12};
    for (int frame = 0; frame < 600; ++frame) {
        value = SmoothDamp(value, target, velocity, 0.2f, 1 / 60.f);
        // The motion starts at the origin and the target is 13 away, so a greater distance means
        // overshoot. The margin allows for rounding.
        ASSERT_LE(Distance(value, {0, 0, 0}), Length(target) + 1e-4f);
    }
    EXPECT_TRUE(Approximately(value, target));
}

TEST(MathTest, LerpClampsItsFactor) {
    EXPECT_FLOAT_EQ(Lerp(2.0f, 4.0f, 0.5f), 3.0f);
    EXPECT_FLOAT_EQ(Lerp(2.0f, 4.0f, -1.0f), 2.0f);
    EXPECT_FLOAT_EQ(Lerp(2.0f, 4.0f, 7.0f), 4.0f);
    // Unclamped, the factor 2 runs past the end: 2 + (4 - 2) * 2 = 6.
    EXPECT_FLOAT_EQ(LerpUnclamped(2.0f, 4.0f, 2.0f), 6.0f);
    Vec3 v = Lerp(Vec3{0, 0, 0}, Vec3{2, 4, 6}, 1.5f);
    EXPECT_TRUE(Approximately(v, Vec3{2, 4, 6}));
    EXPECT_FLOAT_EQ(InverseLerp(3, 3, 10), 0.0f);
}

TEST(MathTest, VectorHelpers) {
    EXPECT_EQ(Normalize(Vec3{0, 0, 0}), (Vec3{0, 0, 0}));
    EXPECT_TRUE(Approximately(Normalize(Vec3{0, 3, 4}), Vec3{0, 0.6f, 0.8f}));
    EXPECT_FLOAT_EQ(Dot({1, 2, 3}, {4, 5, 6}), 32.0f);
    EXPECT_TRUE(Approximately(Vec3{1, 1, 1}, Vec3{1, 1, 1.000001f}));
    EXPECT_FALSE(Approximately(Vec3{1, 1, 1}, Vec3{1, 1, 1.001f}));
    EXPECT_NEAR(Angle(Vec3{1, 0, 0}, Vec3{0, 0, 1}), 90.0f, 1e-4f);
    EXPECT_TRUE(Approximately(MoveTowards(Vec3{0, 0, 0}, Vec3{10, 0, 0}, 3), Vec3{3, 0, 0}));
    // The step of 5 is larger than the gap of 1, so the result stops at the target.
    EXPECT_FLOAT_EQ(MoveTowards(1.0f, 2.0f, 5.0f), 2.0f);
    // The signed shorter way round: from 350 to 10 is +20 through zero, not -340.
    EXPECT_FLOAT_EQ(DeltaAngle(350, 10), 20.0f);
    EXPECT_FLOAT_EQ(DeltaAngle(10, 350), -20.0f);
}

TEST(MathTest, LookRotationFacesForwardWithUpUp) {
    // Straight down is parallel to the up direction, which leaves the roll open, and (1, 1, 0) is
    // not of unit length.
    for (Vec3 forward : {Vec3{0, 0, 1}, Vec3{-1, 0, 0}, Vec3{1, 1, 0}, Vec3{0, -1, 0}}) {
        Quat q = LookRotation(forward);
        EXPECT_TRUE(Approximately(q * kVec3Forward, Normalize(forward)));
        // Looking straight down puts the up vector level, so its y may round to just below zero.
        EXPECT_GE((q * kVec3Up).y, -1e-5f);
    }
    EXPECT_EQ(LookRotation({0, 0, 0}), kQuatIdentity);
}

}  // namespace
