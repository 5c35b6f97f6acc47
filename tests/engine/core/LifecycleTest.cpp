/*
 * Recorder components append each step they receive to a shared log, and the tests compare that
 * whole log exactly, so an extra or missing step fails as surely as a wrong order. Objects come
 * from templates or are built by hand, frames advance through Harness::Step, and entries pile up
 * during a test unless it clears the log. Spawner creates an object in the middle of a pass.
 * OnlyOne keeps its single instance in static state, and its test runs on a harness of its own.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Harness.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "tests/engine/core/Recorder.h"

using namespace engine;
using enginetest::Recorder;
using enginetest::RecorderTemplate;
using enginetest::StepLog;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class LifecycleTest : public ::testing::Test {
protected:
    StepLog log;  // outlives the harness, whose shutdown still writes to it
    // Members are destroyed in reverse order of declaration, so this has to stay below the log.
    Harness harness;
};

TEST_F(LifecycleTest, ActiveCloneWakesAtOnceAndStartsBeforeItsFirstUpdate) {
    GameObject& clone = Instantiate(RecorderTemplate(log, "a"));
    EXPECT_THAT(log, ElementsAre("a.Awake", "a.OnEnable"));
    // The template's builder sets value to 7 and Awake copies it. A result of 0 would mean Awake
    // ran before the builder had filled the fields, and -1 that it never ran.
    EXPECT_EQ(clone.GetComponent<Recorder>()->awakeSawValue, 7) << "template fields come first";

    // Frame steps are recorded only on request, which keeps Update entries out of the other tests'
    // logs.
    clone.GetComponent<Recorder>()->recordFrames = true;
    harness.Step(2);
    EXPECT_THAT(log, ElementsAre("a.Awake", "a.OnEnable", "a.Start", "a.Update@1", "a.LateUpdate@1",
                                 "a.Update@2", "a.LateUpdate@2"));
}

TEST_F(LifecycleTest, InactiveCloneWakesOnFirstActivation) {
    GameObject& clone = Instantiate(RecorderTemplate(log, "a", false));
    harness.Step(3);
    EXPECT_THAT(log, IsEmpty());

    clone.SetActive(true);
    EXPECT_THAT(log, ElementsAre("a.Awake", "a.OnEnable"));
    harness.Step();
    EXPECT_THAT(log, ElementsAre("a.Awake", "a.OnEnable", "a.Start"));
}

TEST_F(LifecycleTest, CloneDeactivatedAtOnceAndActivatedLaterStartsOnlyThen) {
    GameObject& clone = Instantiate(RecorderTemplate(log, "a"));
    // No frame has run yet, so Start is still owed. The two frames spent inactive must not use it
    // up.
    clone.SetActive(false);
    harness.Step(2);
    EXPECT_THAT(log, ElementsAre("a.Awake", "a.OnEnable", "a.OnDisable"));

    clone.SetActive(true);
    harness.Step();
    // Start has already run by now, so switching off and on again must bring no second one in the
    // next frame.
    clone.SetActive(false);
    clone.SetActive(true);
    harness.Step();
    EXPECT_THAT(log, ElementsAre("a.Awake", "a.OnEnable", "a.OnDisable", "a.OnEnable", "a.Start",
                                 "a.OnDisable", "a.OnEnable"))
        << "Awake and Start come once; OnEnable and OnDisable on every change";
}

TEST_F(LifecycleTest, DisabledComponentIsAwakeButNotEnabled) {
    // RecorderTemplate can switch off only the whole object, so this one is built by hand to
    // disable just the component. The tag stays at its default "r".
    Template source{"x", [this](GameObject& root) {
                        auto& recorder = root.AddComponent<Recorder>();
                        recorder.log = &log;
                        // The log is already connected here, yet disabling inside the builder
                        // writes no OnDisable, because the component is not awake yet.
                        recorder.SetEnabled(false);
                    }};
    GameObject& clone = Instantiate(source);
    harness.Step();
    EXPECT_THAT(log, ElementsAre("r.Awake"));

    clone.GetComponent<Recorder>()->SetEnabled(true);
    harness.Step();
    EXPECT_THAT(log, ElementsAre("r.Awake", "r.OnEnable", "r.Start"));
}

TEST_F(LifecycleTest, ParentsGoFirstOnActivationAndDeactivation) {
    Template family{"parent", [this](GameObject& root) {
                        root.AddComponent<Recorder>().log = &log;
                        root.GetComponent<Recorder>()->tag = "parent";
                        GameObject& child = CreateGameObject("child", &root.transform());
                        child.AddComponent<Recorder>().log = &log;
                        child.GetComponent<Recorder>()->tag = "child";
                    }};
    GameObject& parent = Instantiate(family);
    parent.SetActive(false);
    // Awake and OnEnable come as a pair for each object: the parent has both before the child gets
    // its Awake.
    EXPECT_THAT(log, ElementsAre("parent.Awake", "parent.OnEnable", "child.Awake", "child.OnEnable",
                                 "parent.OnDisable", "child.OnDisable"));
    GameObject& child = parent.transform().GetChild(0).gameObject();
    // The child's own flag is untouched. Only the state that takes its parents into account has
    // changed.
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(child.ActiveInHierarchy());
}

TEST_F(LifecycleTest, ReparentingUnderAnInactiveParentDisables) {
    GameObject& holder = CreateGameObject("holder");
    holder.SetActive(false);
    GameObject& clone = Instantiate(RecorderTemplate(log, "a"));
    clone.transform().SetParent(&holder.transform());
    EXPECT_THAT(log, ElementsAre("a.Awake", "a.OnEnable", "a.OnDisable"));
    // Without a parent the clone's own active flag decides again, so it is enabled, with no second
    // Awake.
    clone.transform().SetParent(nullptr);
    EXPECT_THAT(log, ElementsAre("a.Awake", "a.OnEnable", "a.OnDisable", "a.OnEnable"));
}

TEST_F(LifecycleTest, DestroyWaitsForTheEndOfTheFrame) {
    GameObject& clone = Instantiate(RecorderTemplate(log, "a"));
    Ref<GameObject> handle(clone);
    Ref<Recorder> component(clone.GetComponent<Recorder>());
    harness.Step();
    // Switched on after the first frame, so the recorded frame steps begin at 2.
    component->recordFrames = true;
    Destroy(clone);
    // Destroy marks the object at once, but its handles stay alive until the frame ends.
    EXPECT_TRUE(handle.IsAlive());
    EXPECT_TRUE(clone.IsDestroyed());
    harness.Step();
    EXPECT_FALSE(handle.IsAlive());
    EXPECT_FALSE(component.IsAlive());
    // The doomed object still gets its Update and LateUpdate for frame 2, and only then OnDisable
    // and OnDestroy.
    EXPECT_THAT(log, ElementsAre("a.Awake", "a.OnEnable", "a.Start", "a.Update@2", "a.LateUpdate@2",
                                 "a.OnDisable", "a.OnDestroy"));
}

TEST_F(LifecycleTest, DestroyImmediateTakesChildrenAlongAtOnce) {
    GameObject& parent = Instantiate(RecorderTemplate(log, "p"));
    GameObject& child = Instantiate(RecorderTemplate(log, "c"), &parent.transform());
    Ref<GameObject> childHandle(child);
    log.clear();
    DestroyImmediate(parent);
    EXPECT_FALSE(childHandle.IsAlive());
    // The whole tree is disabled before any part of it gets OnDestroy, with the parent first in
    // both rounds.
    EXPECT_THAT(log, ElementsAre("p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy"));
}

TEST_F(LifecycleTest, NeverAwakeComponentsGetNoDestroyStep) {
    // An inactive clone has never had Awake, so it is owed neither OnDisable nor OnDestroy.
    GameObject& clone = Instantiate(RecorderTemplate(log, "a", false));
    DestroyImmediate(clone);
    EXPECT_THAT(log, IsEmpty());
}

TEST_F(LifecycleTest, DestroyingOneComponentKeepsTheObject) {
    GameObject& clone = Instantiate(RecorderTemplate(log, "a"));
    Destroy(*clone.GetComponent<Recorder>());
    harness.Step();
    EXPECT_EQ(clone.GetComponent<Recorder>(), nullptr);
    // Removal waits for the end of the frame, which is why Start still comes before OnDisable.
    EXPECT_THAT(log, ElementsAre("a.Awake", "a.OnEnable", "a.Start", "a.OnDisable", "a.OnDestroy"));
}

TEST_F(LifecycleTest, ComponentAddedToALiveObjectWakesAtOnce) {
    GameObject& object = CreateGameObject("live");
    auto& recorder = object.AddComponent<Recorder>();
    // Awake runs inside AddComponent on a live object, before the caller can set a field, so it
    // sees the default 0. The log pointer is still null then too, so Awake and OnEnable leave no
    // entry below.
    EXPECT_EQ(recorder.awakeSawValue, 0);
    recorder.log = &log;
    recorder.SetEnabled(false);
    recorder.SetEnabled(true);
    EXPECT_THAT(log, ElementsAre("r.OnDisable", "r.OnEnable"));
}

// An object created during Update takes its first Update in the next frame.
class Spawner : public Component {
public:
    // Must be set before the first Update, which dereferences it.
    StepLog* log = nullptr;
    bool spawned = false;

protected:
    void Update() override {
        if (!spawned) {
            spawned = true;
            // Awake and OnEnable run inside this call. Setting recordFrames on the result is still
            // early enough to catch the new object's first Update.
            Instantiate(enginetest::RecorderTemplate(*log, "spawned"))
                .GetComponent<Recorder>()
                ->recordFrames = true;
        }
    }
};

TEST_F(LifecycleTest, ObjectsCreatedDuringAPassWaitForTheNextPass) {
    CreateGameObject("spawner").AddComponent<Spawner>().log = &log;
    harness.Step(2);
    // Frame 1 creates the object during Update, and its LateUpdate pass, though still to come,
    // skips it. Frame 2 brings Start, then Update and LateUpdate.
    EXPECT_THAT(log, ElementsAre("spawned.Awake", "spawned.OnEnable", "spawned.Start",
                                 "spawned.Update@2", "spawned.LateUpdate@2"))
        << "no per-frame step before Start, and Start comes in the next frame";
}

TEST_F(LifecycleTest, PauseReachesEveryLiveComponentOncePerChange) {
    Instantiate(RecorderTemplate(log, "a"));
    // Never awake, so it must get neither Pause nor Resume.
    Instantiate(RecorderTemplate(log, "b", false));
    log.clear();
    harness.GetEngine().SetApplicationPaused(true);
    // Repeating the current state is no change and must add no second Pause.
    harness.GetEngine().SetApplicationPaused(true);
    harness.GetEngine().SetApplicationPaused(false);
    EXPECT_THAT(log, ElementsAre("a.Pause", "a.Resume"));
}

TEST_F(LifecycleTest, HandlesOfDestroyedObjectsStayDeadWhenSlotsAreReused) {
    Ref<GameObject> first(CreateGameObject("first"));
    DestroyImmediate(*first);
    // Created straight after the removal so that it can take over the freed slot. The old handle
    // must not resolve to the newcomer.
    GameObject& second = CreateGameObject("second");
    EXPECT_FALSE(first.IsAlive());
    EXPECT_EQ(first.Get(), nullptr);
    EXPECT_EQ(Ref<GameObject>(second).Get(), &second);
}

}  // namespace

namespace {

// The long-lived registry pattern: the first instance survives scene loads, a later copy
// destroys its own object at once while it wakes.
class OnlyOne : public Component {
public:
    static inline OnlyOne* instance = nullptr;
    // Nothing resets this count, so the expected 1 relies on a single test using the class.
    static inline int copiesRemoved = 0;

protected:
    void Awake() override {
        if (instance && instance != this) {
            ++copiesRemoved;
            DestroyImmediate(gameObject());
            // Leaving here keeps the copy from replacing the surviving instance or moving itself
            // to the persistent scene.
            return;
        }
        instance = this;
        DontDestroyOnLoad(gameObject());
    }
    void OnDestroy() override {
        // Only the registered instance clears the pointer; a dying copy must leave the survivor's
        // registration alone.
        if (instance == this) {
            instance = nullptr;
        }
    }
};

TEST(SingleInstanceTest, ACopyBroughtByALaterSceneDestroysItselfWhileWaking) {
    Harness harness;
    harness.RegisterScene("Any", [] {
        GameObject& registry = CreateGameObject("Registry");
        registry.AddComponent<OnlyOne>();
        // Parents wake first, so in the second load this child's tree is destroyed before the
        // child's own turn to wake.
        CreateGameObject("child of the registry", &registry.transform()).AddComponent<Recorder>();
    });
    harness.LoadScene("Any");
    OnlyOne* first = OnlyOne::instance;
    ASSERT_NE(first, nullptr);
    harness.GetEngine().Scenes().LoadScene("Any");
    harness.Step(2);
    EXPECT_EQ(OnlyOne::instance, first);
    EXPECT_EQ(OnlyOne::copiesRemoved, 1);
    // The copy and its child are both gone from the new scene, while the first registry and its
    // child make up the 2 persistent objects.
    EXPECT_EQ(harness.GetEngine().Scenes().ActiveScene().ObjectCount(), 0u);
    EXPECT_EQ(harness.GetEngine().Scenes().PersistentScene().ObjectCount(), 2u);
}

}  // namespace
