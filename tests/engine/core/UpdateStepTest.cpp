// A frame longer than the longest update step runs its update in equal steps and draws once.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/FrameTask.h"
#include "engine/core/GameObject.h"
#include "engine/core/Harness.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

// What each update step of a frame saw.
class StepProbe : public Component {
public:
    // The four lists grow together in Update, so entry i of each belongs to the same step.
    std::vector<float> deltas;
    std::vector<bool> firstSteps;
    std::vector<bool> lastSteps;
    std::vector<float> frameDeltas;
    int fixedUpdates = 0;
    int taskResumes = 0;
    int endOfFrameResumes = 0;
    // In this step (counted from 1 in the frame), the time scale drops to 0.
    int pauseAtStep = 0;

    // Leaves pauseAtStep alone. Update takes the step number from the length of `deltas`, so this
    // must run before a frame whose steps are to count from 1.
    void Clear() {
        deltas.clear();
        firstSteps.clear();
        lastSteps.clear();
        frameDeltas.clear();
        fixedUpdates = taskResumes = endOfFrameResumes = 0;
    }

protected:
    void Start() override {
        StartTask(EveryStep());
        StartTask(EveryFrameEnd());
    }
    void FixedUpdate() override { ++fixedUpdates; }
    // The delta is stored before the pause is set, so the pausing step still reports its full
    // time. The list holds at least one entry when it is compared, so a pauseAtStep of 0 never
    // matches.
    void Update() override {
        deltas.push_back(Time::DeltaTime());
        firstSteps.push_back(Time::IsFirstUpdateStep());
        lastSteps.push_back(Time::IsLastUpdateStep());
        frameDeltas.push_back(Time::FrameDeltaTime());
        if (static_cast<int>(deltas.size()) == pauseAtStep) {
            Time::SetTimeScale(0.0f);
        }
    }

private:
    // Counts after the wait, so a wait that has begun but not resumed isn't counted. The loop has
    // no end of its own; the same holds for the task below.
    FrameTask EveryStep() {
        for (;;) {
            co_await NextFrame();
            ++taskResumes;
        }
    }
    FrameTask EveryFrameEnd() {
        for (;;) {
            co_await WaitEndOfFrame();
            ++endOfFrameResumes;
        }
    }
};

// How often the loop called a system in one frame.
class SystemCalls : public EngineSystem {
public:
    int begins = 0;
    int extraSteps = 0;
    int renders = 0;
    int ends = 0;
    void Clear() { begins = extraSteps = renders = ends = 0; }
    void BeginFrame() override { ++begins; }
    void BeginExtraStep() override { ++extraSteps; }
    void Render() override { ++renders; }
    void EndFrame() override { ++ends; }
};

class UpdateStepTest : public ::testing::Test {
protected:
    // Runs one short frame first so that Start has run and both tasks sit in their waits, then
    // clears the counts. Without it the first measured frame would include the start-up.
    UpdateStepTest() {
        harness_.GetEngine().AddSystem(calls_);
        probe_ = &CreateGameObject("probe").AddComponent<StepProbe>();
        harness_.Step(1, 0.01);
        probe_->Clear();
        calls_.Clear();
    }

    Harness harness_;
    SystemCalls calls_;
    // Points at the component on the "probe" object; the test never deletes it.
    StepProbe* probe_ = nullptr;
};

struct SplitCase {
    const char* name;
    double frame;
    float maxStep;  // 0: none
    float timeScale;
    int steps;
    float stepDelta;  // each step's scaled delta
};

TEST_F(UpdateStepTest, ALongFrameRunsInTheFewestEqualStepsNoLongerThanTheLongest) {
    // The step count is the scaled frame time divided by the longest step, rounded up. For
    // "between", 0.07 s over 1/60 s is 4.2, so 5 steps of 0.014 s. "half speed" scales first: 0.05
    // s makes 3 steps, not 6. A stopped clock still gets one step, with a delta of 0.
    const SplitCase cases[] = {
        {"no longest step", 0.1, 0.0f, 1.0f, 1, 0.1f},
        {"exactly the step", 1.0 / 60.0, 1.0f / 60.0f, 1.0f, 1, 1.0f / 60.0f},
        {"shorter", 0.01, 1.0f / 60.0f, 1.0f, 1, 0.01f},
        {"six steps", 0.1, 1.0f / 60.0f, 1.0f, 6, 1.0f / 60.0f},
        {"between", 0.07, 1.0f / 60.0f, 1.0f, 5, 0.014f},
        {"a hair over", 0.0167, 1.0f / 60.0f, 1.0f, 2, 0.00835f},
        {"clamped to 1/3 s", 2.0, 1.0f / 60.0f, 1.0f, 20, 1.0f / 60.0f},
        {"half speed", 0.1, 1.0f / 60.0f, 0.5f, 3, 1.0f / 60.0f},
        {"stopped", 0.1, 1.0f / 60.0f, 0.0f, 1, 0.0f},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(c.name);
        Time::SetMaxUpdateStep(c.maxStep);
        Time::SetTimeScale(c.timeScale);
        // Time and frame count carry over from case to case, so each case measures the difference
        // from here.
        const double timeBefore = harness_.GetEngine().GetClock().TimeSinceStart();
        const uint64_t framesBefore = Time::FrameCount();
        probe_->Clear();
        calls_.Clear();
        harness_.Step(1, c.frame);

        // Stops the test on a wrong count, as the checks below rely on one entry per step.
        ASSERT_EQ(probe_->deltas.size(), static_cast<std::size_t>(c.steps));
        for (float delta : probe_->deltas) {
            EXPECT_FLOAT_EQ(delta, c.stepDelta);
        }
        EXPECT_NEAR(harness_.GetEngine().GetClock().TimeSinceStart() - timeBefore,
                    std::min(c.frame, 1.0 / 3.0) * c.timeScale, 1e-6)
            << "the steps together take the frame's time";
        // The frame count rises with each update step, not once for each drawn frame.
        EXPECT_EQ(Time::FrameCount() - framesBefore, static_cast<uint64_t>(c.steps));
        EXPECT_EQ(probe_->taskResumes, c.steps) << "a next-frame wait is one step";
        EXPECT_EQ(calls_.begins, 1);
        // The first step is announced by BeginFrame, so a frame of one step has no extra ones.
        EXPECT_EQ(calls_.extraSteps, c.steps - 1);
        EXPECT_EQ(calls_.renders, 1) << "drawn once";
        EXPECT_EQ(calls_.ends, 1);
        EXPECT_EQ(probe_->endOfFrameResumes, 1);
        // With a single step, the same step is both first and last.
        std::vector<bool> first(c.steps, false);
        first[0] = true;
        EXPECT_EQ(probe_->firstSteps, first);
        std::vector<bool> last(c.steps, false);
        last.back() = true;
        EXPECT_EQ(probe_->lastSteps, last);
        for (float frameDelta : probe_->frameDeltas) {
            // The frame delta is scaled too: at half speed it is 3 * 1/60 = 0.05 s in each of the
            // three steps, for a frame of 0.1 s.
            EXPECT_FLOAT_EQ(frameDelta, c.stepDelta * c.steps) << "the whole frame's delta";
        }
    }
}

TEST_F(UpdateStepTest, TheStepsTogetherOweTheFixedStepsTheWholeFrameDoes) {
    Time::SetMaxUpdateStep(1.0f / 60.0f);
    harness_.Step(1, 0.1);
    // The frame has six update steps but owes five fixed ones, so fixed updates follow the time
    // that has passed and not the number of update steps.
    EXPECT_EQ(probe_->fixedUpdates, 5);
}

TEST_F(UpdateStepTest, APauseInOneStepStopsTheStepsAfterIt) {
    Time::SetMaxUpdateStep(1.0f / 60.0f);
    probe_->pauseAtStep = 2;
    const double before = harness_.GetEngine().GetClock().TimeSinceStart();
    harness_.Step(1, 0.1);
    // The pause doesn't cut the frame short: all six planned steps run, the last four with no
    // time.
    ASSERT_EQ(probe_->deltas.size(), 6u);
    EXPECT_FLOAT_EQ(probe_->deltas[1], 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(probe_->deltas[2], 0.0f);
    // Only the two steps up to and including the pausing one move the clock.
    EXPECT_NEAR(harness_.GetEngine().GetClock().TimeSinceStart() - before, 2.0 / 60.0, 1e-9);
}

// Asks for a scene load in the first step after `load` is set, and notes every step's scene.
class SceneLoader : public Component {
public:
    // Must be set before the first step, because Update writes through it without a check.
    std::vector<std::string>* scenes = nullptr;
    bool load = false;

protected:
    // Notes the scene before asking for the load, so the asking step is recorded too, and resets
    // `load` so that one request is made.
    void Update() override {
        scenes->push_back(Engine::Get().Scenes().ActiveScene().Name());
        if (load) {
            load = false;
            Engine::Get().Scenes().LoadScene("next");
        }
    }
};

// Every step of a frame runs in the scene the frame began with.
TEST_F(UpdateStepTest, ASceneLoadAskedForInOneStepWaitsForTheEndOfTheFrame) {
    harness_.RegisterScene("next", [] {});
    std::vector<std::string> scenes;
    auto& loader = CreateGameObject("loader").AddComponent<SceneLoader>();
    loader.scenes = &scenes;
    // A short frame gets the loader going in the starting scene; its entry is then cleared so that
    // only the split frame is compared.
    harness_.Step(1, 0.01);
    // A copy, since another scene is active by the time it is compared.
    const std::string first = Engine::Get().Scenes().ActiveScene().Name();
    scenes.clear();
    loader.load = true;
    Time::SetMaxUpdateStep(1.0f / 60.0f);
    // 0.05 s at 1/60 s a step makes three steps, and the load is asked for in the first of them.
    harness_.Step(1, 0.05);
    EXPECT_EQ(scenes, (std::vector<std::string>{first, first, first}));
    EXPECT_EQ(Engine::Get().Scenes().ActiveScene().Name(), "next");
}

}  // namespace
