/*
 * Loads small registered scenes and checks when the old one goes, when the new one wakes and what
 * survives the change. The fixture registers two scenes whose roots record into a shared log under
 * the scene's name. Harness::LoadScene has the scene in place on return, whereas a load asked of
 * the engine's scene manager takes effect only as frames are stepped. Tests hold Ref handles to
 * objects that a load may destroy.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Harness.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "tests/engine/core/Recorder.h"
#include "tests/support/LogCapture.h"

using namespace engine;
using enginetest::Recorder;
using enginetest::StepLog;
using ::testing::ElementsAre;

namespace {

class SceneTest : public ::testing::Test {
protected:
    StepLog log;  // outlives the harness, whose shutdown still writes to it
    Harness harness;

    void SetUp() override {
        for (const char* name : {"First", "Second"}) {
            // The name is captured by value, as a pointer to a string literal, so it stays valid
            // when the builder runs long after this loop.
            harness.RegisterScene(name, [this, name] {
                GameObject& root = CreateGameObject(std::string(name) + "Root");
                auto& recorder = root.AddComponent<Recorder>();
                // Set after AddComponent, yet Awake still reaches the log, because objects made in
                // a builder do not wake until it has finished.
                recorder.log = &log;
                recorder.tag = name;
                CreateGameObject("child", &root.transform());
            });
        }
    }

    std::string ActiveName() { return harness.GetEngine().Scenes().ActiveScene().Name(); }
};

TEST_F(SceneTest, BuiltSceneWakesAsAWholeAfterItsBuilder) {
    harness.LoadScene("First");
    EXPECT_EQ(ActiveName(), "First");
    EXPECT_THAT(log, ElementsAre("First.Awake", "First.OnEnable"));
    ASSERT_NE(harness.Find("child"), nullptr);
    EXPECT_EQ(harness.GetEngine().Scenes().ActiveScene().ObjectCount(), 2u);
}

TEST_F(SceneTest, LoadReplacesTheSceneAtTheEndOfTheFrame) {
    harness.LoadScene("First");
    Ref<GameObject> oldRoot(harness.Find("FirstRoot"));
    harness.GetEngine().Scenes().LoadScene("Second");
    EXPECT_TRUE(oldRoot.IsAlive()) << "nothing changes until the frame ends";
    EXPECT_EQ(ActiveName(), "First");
    harness.Step();
    EXPECT_FALSE(oldRoot.IsAlive());
    EXPECT_EQ(ActiveName(), "Second");
    // The old scene completes its frame, Start included, and is torn down before the new one
    // wakes. Second.Start is absent because it belongs to the next frame.
    EXPECT_THAT(log, ElementsAre("First.Awake", "First.OnEnable", "First.Start", "First.OnDisable",
                                 "First.OnDestroy", "Second.Awake", "Second.OnEnable"));
}

TEST_F(SceneTest, PersistentObjectsAndTheirTasksSurviveLoads) {
    harness.LoadScene("First");
    GameObject& keeper = CreateGameObject("keeper");
    GameObject& keptChild = CreateGameObject("keptChild", &keeper.transform());
    auto& recorder = keptChild.AddComponent<Recorder>();
    int ticks = 0;
    // A coroutine lambda's captures live in the closure, not in the coroutine, so ticker must be a
    // named local that outlasts the steps below.
    auto ticker = [&]() -> FrameTask {
        while (true) {
            co_await NextFrame();
            ++ticks;
        }
    };
    recorder.StartTask(ticker());
    // Called on the child on purpose: its parent must move to the persistent scene with it.
    DontDestroyOnLoad(keptChild);
    Ref<GameObject> keeperHandle(keeper);

    harness.GetEngine().Scenes().LoadScene("Second");
    harness.Step(3);
    EXPECT_TRUE(keeperHandle.IsAlive()) << "the whole tree of the object goes along";
    EXPECT_EQ(&keeper.GetScene(), &harness.GetEngine().Scenes().PersistentScene());
    // One tick for each step, so the scene change in between neither stopped the task nor cost it
    // a frame.
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(harness.Find("keptChild"), &keptChild);
}

TEST_F(SceneTest, BackgroundLoadTakesOverWhenReadyAndSaysSo) {
    harness.LoadScene("First");
    auto load = harness.GetEngine().Scenes().LoadSceneAsync("Second");
    EXPECT_FALSE(load->IsDone());
    int frames = 0;
    // The limit of 10 makes a load that never finishes fail the test instead of hanging it.
    while (!load->IsDone() && frames < 10) {
        EXPECT_EQ(ActiveName(), "First");
        harness.Step();
        ++frames;
    }
    EXPECT_EQ(frames, 2);
    EXPECT_EQ(ActiveName(), "Second");
    EXPECT_FLOAT_EQ(load->Progress(), 1.0f);
    EXPECT_EQ(harness.Find("FirstRoot"), nullptr);
    EXPECT_NE(harness.Find("SecondRoot"), nullptr);
}

TEST_F(SceneTest, UnknownSceneIsReportedAndChangesNothing) {
    harness.LoadScene("First");
    // Hides the fixture's log of the same name, to which the scene's Recorder still writes.
    LogCapture log;
    harness.GetEngine().Scenes().LoadScene("Nowhere");
    harness.Step();
    const std::vector<std::string> errors = log.Texts(LogLevel::Error);
    EXPECT_EQ(ActiveName(), "First");
    // Must stop the test on failure, since the next line reads the first element.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Nowhere"), std::string::npos);
}

TEST_F(SceneTest, ObjectsComeIntoTheSceneOfTheirParent) {
    harness.LoadScene("First");
    GameObject& persistentRoot = CreateGameObject("keeper");
    DontDestroyOnLoad(persistentRoot);
    GameObject& loose = CreateGameObject("loose");
    // Taking a persistent parent moves the object into that parent's scene, without its own call
    // to DontDestroyOnLoad.
    loose.transform().SetParent(&persistentRoot.transform());
    EXPECT_EQ(&loose.GetScene(), &harness.GetEngine().Scenes().PersistentScene());
    // A real load confirms the move: an object left in the first scene would be destroyed here.
    harness.GetEngine().Scenes().LoadScene("Second");
    harness.Step();
    EXPECT_EQ(harness.Find("loose"), &loose);
}

}  // namespace
