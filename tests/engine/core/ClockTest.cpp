/*
 * Checks how frame deltas become scaled time and fixed steps. One set of cases counts the fixed
 * steps of each frame through a system, while a component probe reads the delta inside both
 * FixedUpdate and Update.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Harness.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

class StepCounter : public EngineSystem {
public:
    int steps = 0;
    float lastDelta = 0;
    void FixedStep(float deltaTime) override {
        ++steps;
        lastDelta = deltaTime;
    }
};

struct FixedCase {
    const char* name;
    double deltaTime;
    float timeScale;
    // Expected number of fixed steps in each frame; its size also sets how many frames run.
    std::vector<int> stepsPerFrame;
};

class FixedStepTest : public ::testing::TestWithParam<FixedCase> {};

TEST_P(FixedStepTest, TakesTheStepsTheScaledTimeOwes) {
    const FixedCase& c = GetParam();
    Harness harness;
    StepCounter counter;
    harness.GetEngine().AddSystem(counter);
    Time::SetTimeScale(c.timeScale);
    std::vector<int> steps;
    for (std::size_t frame = 0; frame < c.stepsPerFrame.size(); ++frame) {
        int before = counter.steps;
        harness.Step(1, c.deltaTime);
        steps.push_back(counter.steps - before);
    }
    EXPECT_EQ(steps, c.stepsPerFrame);
}

// Time left over after the 0.02 s steps carries into the next frame. With 0.05 s frames, the first
// takes 2 steps and keeps 0.01 s, so the second has 0.06 s and takes 3. HalfSpeed turns 0.04 s
// into 0.02 s, one step per frame.
INSTANTIATE_TEST_SUITE_P(
    Deltas, FixedStepTest,
    ::testing::Values(FixedCase{"ExactlyOneStep", 0.02, 1.0f, {1, 1, 1, 1, 1}},
                      FixedCase{"HalfStep", 0.01, 1.0f, {0, 1, 0, 1}},
                      FixedCase{"SixtyFps", 1 / 60.0, 1.0f, {0, 1, 1, 1, 1, 1, 0}},
                      FixedCase{"TwoAndAHalf", 0.05, 1.0f, {2, 3, 2, 3}},
                      // 1 s is clamped to 1/3 s: 16 steps, the remainder carries over
                      FixedCase{"LongFrameClamped", 1.0, 1.0f, {16, 17, 17, 16}},
                      FixedCase{"HalfSpeed", 0.04, 0.5f, {1, 1, 1}},
                      FixedCase{"Stopped", 0.02, 0.0f, {0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

class DeltaProbe : public Component {
public:
    // No real delta is negative, so -1 shows a callback that never ran.
    float fixedDelta = -1;
    float updateDelta = -1;

protected:
    void FixedUpdate() override { fixedDelta = Time::DeltaTime(); }
    void Update() override { updateDelta = Time::DeltaTime(); }
};

TEST(ClockTest, DeltaTimeIsClampedScaledAndReadsTheFixedStepInsideIt) {
    Harness harness;
    auto& probe = CreateGameObject("probe").AddComponent<DeltaProbe>();
    harness.Step(1, 0.05);
    EXPECT_FLOAT_EQ(probe.updateDelta, 0.05f);
    // Inside FixedUpdate the same call gives the step length, not the frame's 0.05 s.
    EXPECT_FLOAT_EQ(probe.fixedDelta, 0.02f);

    harness.Step(1, 2.0);
    EXPECT_FLOAT_EQ(probe.updateDelta, 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 2.0f) << "the real delta is not clamped";

    Time::SetTimeScale(0.5f);
    harness.Step(1, 0.1);
    EXPECT_FLOAT_EQ(probe.updateDelta, 0.05f);
    // Game time adds the clamped and scaled deltas, real time the raw ones: 0.05 + 2.0 + 0.1 =
    // 2.15.
    EXPECT_NEAR(Time::TimeSinceStart(), 0.05 + 1.0 / 3.0 + 0.05, 1e-6);
    EXPECT_NEAR(Time::RealTimeSinceStart(), 2.15, 1e-6);
    EXPECT_EQ(Time::FrameCount(), 3u);
}

TEST(ClockTest, TargetFrameRateIsKept) {
    Harness harness;
    EXPECT_EQ(Time::TargetFrameRate(), -1);
    Time::SetTargetFrameRate(60);
    EXPECT_EQ(Time::TargetFrameRate(), 60);
}

}  // namespace
