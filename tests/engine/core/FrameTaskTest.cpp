/*
 * Checks when coroutine tasks started on a component resume, and what ends them or their delayed
 * calls. A task runs at once to its first wait, and the engine then resumes it in the frame and
 * phase its wait asks for. Most tests make a TaskHost, start tasks on it, step the harness and
 * compare a log or counters. Entries carry the frame number, so both the order and the frame are
 * checked.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Harness.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "tests/engine/core/Recorder.h"

using namespace engine;
using enginetest::Recorder;
using enginetest::StepLog;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Adds the current frame number, as in "render@2".
std::string At(const std::string& what) {
    return what + "@" + std::to_string(Time::FrameCount());
}

// Writes the frame phases into the log, so a task's resumption can be placed among them.
class PhaseSystem : public EngineSystem {
public:
    explicit PhaseSystem(StepLog& log) : log_(log) {}
    // Runs after the components' FixedUpdate of the same step, so a task's line can be placed
    // after both.
    void FixedStep(float) override { log_.push_back(At("physics")); }
    void Render() override { log_.push_back(At("render")); }

private:
    StepLog& log_;
};

// A component whose Update starts a task once, in the frame given.
class TaskHost : public Recorder {
public:
    // Kept as a member because a lambda coroutine reads its captures through the lambda object,
    // which must therefore stay alive across the task's waits.
    std::function<FrameTask(TaskHost&)> makeTask;
    // Frames count from 1, so by default the task starts in the first Update.
    uint64_t startFrame = 1;
    TaskHandle handle;
    int delayedCalls = 0;
    void Called() {
        ++delayedCalls;
        Write(At("called"));
    }
    void Other() { Write(At("other")); }

protected:
    void Update() override {
        // Logged first, so the host's Update line comes before whatever the new task writes.
        Recorder::Update();
        if (makeTask && Time::FrameCount() == startFrame) {
            handle = StartTask(makeTask(*this));
        }
    }
};

class FrameTaskTest : public ::testing::Test {
protected:
    StepLog log;  // outlives the harness, whose shutdown still writes to it
    Harness harness;

    // With recordFrames off, the per-frame lines stay out of the log, but Start is still written.
    TaskHost& Host(bool recordFrames = false) {
        auto& host = CreateGameObject("host").AddComponent<TaskHost>();
        host.log = &log;
        host.tag = "host";
        host.recordFrames = recordFrames;
        return host;
    }
};

struct WaitCase {
    const char* name;
    Wait wait;
    double deltaTime;
    // Full waits count from frame 1, so two frames of waiting resume in frame 3.
    uint64_t resumeFrame;  // started in frame 1's Update
};

class WaitResumeTest : public ::testing::TestWithParam<WaitCase> {};

TEST_P(WaitResumeTest, ResumesInTheRightFrame) {
    const WaitCase& c = GetParam();
    StepLog log;  // outlives the harness, whose shutdown still writes to it
    Harness harness;
    auto& host = CreateGameObject("host").AddComponent<TaskHost>();
    // The host is given no log here, so the task's two lines are the only ones expected. The wait
    // is copied into the lambda, which the host keeps.
    host.makeTask = [&log, wait = c.wait](TaskHost&) -> FrameTask {
        log.push_back(At("begin"));
        co_await wait;
        log.push_back(At("resumed"));
    };
    // Enough for the longest case, which resumes in frame 61.
    harness.Step(80, c.deltaTime);
    EXPECT_THAT(log, ElementsAre("begin@1", "resumed@" + std::to_string(c.resumeFrame)));
}

// A timed wait ends in the first frame where the time since its start is long enough: 0.25 s at
// 0.2 s per frame has 0.2 in frame 2 and 0.4 in frame 3. Zero seconds still waits one frame. A
// fixed-step wait begun in frame 1's Update has missed that frame's step; at 0.008 s per frame the
// first step comes in frame 3, when 0.024 s has built up.
INSTANTIATE_TEST_SUITE_P(
    Waits, WaitResumeTest,
    ::testing::Values(WaitCase{"NextFrame", NextFrame(), 1 / 60.0, 2},
                      WaitCase{"ZeroSeconds", WaitSeconds(0), 1 / 60.0, 2},
                      WaitCase{"QuarterAtEighths", WaitSeconds(0.25f), 0.125, 3},
                      WaitCase{"QuarterAtFifths", WaitSeconds(0.25f), 0.2, 3},
                      WaitCase{"PointFourAtFifths", WaitSeconds(0.4f), 0.2, 3},
                      WaitCase{"OneSecondAt60", WaitSeconds(1.0f), 1 / 60.0, 61},
                      WaitCase{"RealSeconds", WaitRealSeconds(0.5f), 0.125, 5},
                      WaitCase{"EndOfFrameSameFrame", WaitEndOfFrame(), 1 / 60.0, 1},
                      WaitCase{"FixedStepNextFrameWithStep", WaitFixedStep(), 0.02, 2},
                      WaitCase{"FixedStepSkipsFramesWithoutStep", WaitFixedStep(), 0.008, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrameTaskTest, WaitsResumeInTheirPhasesOfTheFrame) {
    PhaseSystem phases(log);
    harness.GetEngine().AddSystem(phases);
    TaskHost& host = Host(true);
    host.recordFixed = true;
    host.makeTask = [this](TaskHost&) -> FrameTask {
        co_await WaitFixedStep();
        log.push_back(At("fixed"));
        co_await NextFrame();
        log.push_back(At("next"));
        co_await WaitEndOfFrame();
        log.push_back(At("end"));
    };
    // At 0.02 s per frame, each frame takes exactly one fixed step.
    harness.Step(3, 0.02);
    // The task's lines show where each wait resumes: a fixed-step wait after the physics step, a
    // next-frame wait between Update and LateUpdate, and an end-of-frame wait after rendering.
    EXPECT_THAT(log, ElementsAre(
                         // frame 1: Start, then the fixed step (the task is not started yet)
                         "host.Start", "host.FixedUpdate@1", "physics@1", "host.Update@1",
                         "host.LateUpdate@1", "render@1",
                         // frame 2
                         "host.FixedUpdate@2", "physics@2", "fixed@2", "host.Update@2",
                         "host.LateUpdate@2", "render@2",
                         // frame 3
                         "host.FixedUpdate@3", "physics@3", "host.Update@3", "next@3",
                         "host.LateUpdate@3", "render@3", "end@3"));
}

TEST_F(FrameTaskTest, RunsSynchronouslyToItsFirstWait) {
    TaskHost& host = Host();
    bool ranToWait = false;
    bool resumed = false;
    auto task = [&]() -> FrameTask {
        ranToWait = true;
        co_await NextFrame();
        resumed = true;
    };
    TaskHandle handle = host.StartTask(task());
    // No frame has been stepped yet, so StartTask itself must have run the body up to its wait.
    EXPECT_TRUE(ranToWait);
    EXPECT_FALSE(resumed);
    EXPECT_TRUE(host.IsTaskRunning(handle));
    harness.Step();
    EXPECT_TRUE(resumed);
    // Running off the end of the body finishes the task, and its handle stops reporting it.
    EXPECT_FALSE(host.IsTaskRunning(handle));
}

TEST_F(FrameTaskTest, ScaledWaitsStandStillAtTimeScaleZero) {
    TaskHost& host = Host();
    StepLog resumed;
    // The parameters are taken by value, so they live in the coroutine's frame; references to the
    // temporaries passed below would dangle after the first wait.
    auto waitFor = [&](Wait wait, std::string name) -> FrameTask {
        co_await wait;
        resumed.push_back(name);
    };
    host.StartTask(waitFor(WaitSeconds(0.1f), "scaled"));
    host.StartTask(waitFor(WaitRealSeconds(0.1f), "real"));
    Time::SetTimeScale(0.0f);
    // Scaled time stands still for these 30 frames, so only the real-time wait can run out.
    harness.Step(30);
    EXPECT_THAT(resumed, ElementsAre("real"));
    Time::SetTimeScale(1.0f);
    // The scaled wait was held, not dropped: it finishes once time moves again.
    harness.Step(7);
    EXPECT_THAT(resumed, ElementsAre("real", "scaled"));
}

TEST_F(FrameTaskTest, AwaitedTaskRunsInPlaceAndTheOuterGoesOnAfterIt) {
    TaskHost& host = Host();
    StepLog steps;
    auto inner = [&]() -> FrameTask {
        steps.push_back(At("inner begin"));
        co_await NextFrame();
        steps.push_back(At("inner end"));
    };
    auto outer = [&]() -> FrameTask {
        steps.push_back(At("outer begin"));
        co_await inner();
        steps.push_back(At("outer after inner"));
        co_await inner();
        steps.push_back(At("outer end"));
    };
    // Moves to frame 1 first, so the task's opening lines are stamped with 1 rather than the count
    // before any frame.
    harness.Step();
    host.StartTask(outer());
    harness.Step(3);
    // Awaiting adds no frame of its own. When the first inner task ends in frame 2, the outer one
    // goes on and begins the second within that same frame, so two one-frame waits finish in frame
    // 3.
    EXPECT_THAT(steps,
                ElementsAre("outer begin@1", "inner begin@1", "inner end@2", "outer after inner@2",
                            "inner begin@2", "inner end@3", "outer end@3"));
}

TEST_F(FrameTaskTest, NothingStartsOnAnInactiveObject) {
    TaskHost& host = Host();
    host.gameObject().SetActive(false);
    bool ran = false;
    auto task = [&]() -> FrameTask {
        ran = true;
        co_return;
    };
    // The FrameTask is created before StartTask can refuse it, so the flag also shows that
    // creating a task does not run its body.
    TaskHandle handle = host.StartTask(task());
    harness.Step();
    EXPECT_FALSE(ran);
    EXPECT_FALSE(host.IsTaskRunning(handle));
    EXPECT_EQ(harness.GetEngine().Tasks().RunningCount(), 0u);
}

struct EndingCase {
    const char* name;
    // The action under test, applied to a host with one endless task and one pending delayed call.
    std::function<void(TaskHost&)> end;
    // Whether the action must stop the endless task; false means it must go on ticking.
    bool taskEnds;
    // Whether the action must keep the pending call from being made.
    bool delayedCallEnds;
};

class TaskEndingTest : public ::testing::TestWithParam<EndingCase> {};

TEST_P(TaskEndingTest, EndsTasksAndDelayedCallsAsItShould) {
    const EndingCase& c = GetParam();
    StepLog log;  // outlives the harness, whose shutdown still writes to it
    Harness harness;
    auto& host = CreateGameObject("host").AddComponent<TaskHost>();
    int ticks = 0;
    // Counts one tick for each resumption, so a stopped task shows as a count that no longer
    // moves.
    auto ticker = [&]() -> FrameTask {
        while (true) {
            co_await NextFrame();
            ++ticks;
        }
    };
    host.StartTask(ticker());
    // Still pending after the two frames below; the 60 frames after the action are enough for it
    // to come due.
    host.Invoke(&TaskHost::Called, 0.5f);
    harness.Step(2);
    // Turns null when the host is destroyed, so the checks below do not touch a component that is
    // gone.
    Ref<TaskHost> alive(host);
    c.end(host);
    int ticksAtEnd = ticks;
    harness.Step(60);
    if (alive) {
        // Compared both ways: a case that should leave the task running fails if the count stands
        // still.
        EXPECT_EQ(ticks == ticksAtEnd, c.taskEnds);
        EXPECT_EQ(host.delayedCalls == 0, c.delayedCallEnds);
    } else {
        // A destroy at the end of the frame lets that frame's tasks run once more.
        EXPECT_LE(ticks - ticksAtEnd, 1);
    }
    // By now the delayed call has either been made or been cancelled.
    EXPECT_EQ(harness.GetEngine().Tasks().RunningCount(), c.taskEnds ? 0u : 1u);
}

// Deactivating or destroying ends both the task and the delayed call, while disabling the
// component ends neither. StopAllTasks and CancelInvoke each touch only their own kind, and
// cancelling by method leaves calls to other methods alone.
INSTANTIATE_TEST_SUITE_P(
    Endings, TaskEndingTest,
    ::testing::Values(
        EndingCase{"Nothing", [](TaskHost&) {}, false, false},
        EndingCase{"Deactivate", [](TaskHost& h) { h.gameObject().SetActive(false); }, true, true},
        EndingCase{"DeactivateAndReactivate",
                   [](TaskHost& h) {
                       // Off and on again with no frame in between: the task and the call must
                       // still be lost, not picked up again.
                       h.gameObject().SetActive(false);
                       h.gameObject().SetActive(true);
                   },
                   true, true},
        EndingCase{"DeactivateParent",
                   [](TaskHost& h) {
                       GameObject& parent = CreateGameObject("parent");
                       // The host's own active flag is left alone; switching off its new parent
                       // has to be enough.
                       h.transform().SetParent(&parent.transform());
                       parent.SetActive(false);
                   },
                   true, true},
        EndingCase{"DisableComponentOnly", [](TaskHost& h) { h.SetEnabled(false); }, false, false},
        EndingCase{"StopAllTasks", [](TaskHost& h) { h.StopAllTasks(); }, true, false},
        EndingCase{"CancelInvoke", [](TaskHost& h) { h.CancelInvoke(); }, false, true},
        EndingCase{"CancelOtherMethod", [](TaskHost& h) { h.CancelInvoke(&TaskHost::Other); },
                   false, false},
        EndingCase{"CancelThatMethod", [](TaskHost& h) { h.CancelInvoke(&TaskHost::Called); },
                   false, true},
        EndingCase{"DestroyComponent", [](TaskHost& h) { DestroyImmediate(h); }, true, true},
        EndingCase{"DestroyObjectAtFrameEnd", [](TaskHost& h) { Destroy(h.gameObject()); }, true,
                   true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrameTaskTest, DelayedCallsUseScaledTimeAndCanBeAskedAbout) {
    TaskHost& host = Host();
    host.Invoke(&TaskHost::Called, 0.15f);
    EXPECT_TRUE(host.IsInvoking(&TaskHost::Called));
    EXPECT_FALSE(host.IsInvoking(&TaskHost::Other));
    // Seven frames give 0.14 s and the eighth 0.16 s, so the 0.15 s call falls in frame 8.
    harness.Step(8, 0.02);
    EXPECT_EQ(host.delayedCalls, 1);
    EXPECT_THAT(log, ElementsAre("host.Start", "host.called@8"));
    // Once made, the call is no longer pending; without an argument, IsInvoking asks about calls
    // to any method.
    EXPECT_FALSE(host.IsInvoking());
}

TEST_F(FrameTaskTest, TaskThatDeactivatesItsObjectEndsAtItsNextWait) {
    TaskHost& host = Host();
    StepLog steps;
    auto task = [&]() -> FrameTask {
        // This runs inside StartTask, before the handle has been returned. The code up to the wait
        // still finishes, then the task ends there.
        host.gameObject().SetActive(false);
        steps.push_back("still running until the wait");
        co_await NextFrame();
        steps.push_back("never");
    };
    TaskHandle handle = host.StartTask(task());
    EXPECT_FALSE(host.IsTaskRunning(handle));
    // Activating the object again must not revive the task, so "never" stays out of the list.
    host.gameObject().SetActive(true);
    harness.Step(3);
    EXPECT_THAT(steps, ElementsAre("still running until the wait"));
    EXPECT_EQ(harness.GetEngine().Tasks().RunningCount(), 0u);
}

TEST_F(FrameTaskTest, StoppingOneTaskLeavesTheOthers) {
    TaskHost& host = Host();
    int a = 0;
    int b = 0;
    auto count = [](int& counter) -> FrameTask {
        while (true) {
            ++counter;
            co_await NextFrame();
        }
    };
    TaskHandle first = host.StartTask(count(a));
    host.StartTask(count(b));
    harness.Step(2);
    host.StopTask(first);
    harness.Step(2);
    // Each count is 1 from the start itself plus 1 per frame: the first task gets two frames
    // before its stop, the second all four.
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 5);
}

// A component's running tasks are linked newest first: stopping one in the middle, the newest
// and the oldest must leave the rest running and linked.
TEST_F(FrameTaskTest, StoppingTasksInAnyOrderKeepsTheRestRunning) {
    TaskHost& host = Host();
    int counts[4] = {};
    auto count = [](int& counter) -> FrameTask {
        while (true) {
            ++counter;
            co_await NextFrame();
        }
    };
    // Index 3 is the newest task and index 0 the oldest.
    TaskHandle handles[4];
    for (int i = 0; i < 4; ++i) {
        handles[i] = host.StartTask(count(counts[i]));
    }
    // Stops a middle task, then the newest, then the oldest of those left, with a frame after each
    // to show that the others still resume.
    for (int stopped : {1, 3, 0}) {
        host.StopTask(handles[stopped]);
        harness.Step();
    }
    // Every counter is 1 after the start. Task 1 stops before the first frame and stays at 1, task
    // 3 gets one frame, task 0 two, and task 2 all three.
    EXPECT_THAT(counts, ElementsAre(3, 1, 4, 2));
    EXPECT_TRUE(host.IsTaskRunning(handles[2]));
    EXPECT_EQ(harness.GetEngine().Tasks().RunningCount(), 1u);
    host.StopAllTasks();
    EXPECT_FALSE(host.IsTaskRunning(handles[2]));
    EXPECT_EQ(harness.GetEngine().Tasks().RunningCount(), 0u);
}

// Ending a task destroys its frame; what the frame held may stop another task of the same
// component while all of them are being stopped.
TEST_F(FrameTaskTest, TaskWhoseEndStopsASiblingEndsWithTheRest) {
    TaskHost& host = Host();
    // Its destructor runs when the coroutine frame that holds it is destroyed, and so calls
    // StopTask from within StopAllTasks.
    struct StopsOnEnd {
        TaskHost& host;
        TaskHandle sibling;
        ~StopsOnEnd() { host.StopTask(sibling); }
    };
    auto wait = []() -> FrameTask {
        while (true) {
            co_await NextFrame();
        }
    };
    // Started first, so it is the oldest and comes last when the tasks are walked from the newest.
    TaskHandle sibling = host.StartTask(wait());
    auto guarded = [&]() -> FrameTask {
        // Lives in the coroutine's frame from the first run on, since the task waits without ever
        // leaving the loop.
        StopsOnEnd guard{host, sibling};
        while (true) {
            co_await NextFrame();
        }
    };
    host.StartTask(guarded());
    // Puts the guarded task in the middle, with a newer task before it and its sibling still to
    // come when the guard stops it.
    host.StartTask(wait());
    harness.Step();
    host.StopAllTasks();
    EXPECT_EQ(harness.GetEngine().Tasks().RunningCount(), 0u);
    // A new task must start and keep running afterwards, which shows that the nested stop left the
    // component's list usable.
    host.StartTask(wait());
    harness.Step();
    EXPECT_EQ(harness.GetEngine().Tasks().RunningCount(), 1u);
}

}  // namespace
