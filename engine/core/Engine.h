#pragma once

#include <memory>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TaskScheduler.h"

namespace engine {

class Component;
class EngineSystem;
class GameObject;
class Transform;
struct Template;

// The running engine: clock, scenes, components' lifecycle, frame tasks and the systems that
// join the loop. Exactly one exists while the program (or a test) runs; `Engine::Get()`
// reaches it from anywhere on the main thread.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Get();
    static bool Exists();

    Clock& GetClock() { return clock_; }
    TaskScheduler& Tasks() { return tasks_; }
    SceneManager& Scenes() { return scenes_; }
    const SceneManager& Scenes() const { return scenes_; }

    // Systems join the loop in the order added; the engine does not own them.
    void AddSystem(EngineSystem& system);
    void RemoveSystem(EngineSystem& system);

    // Runs one frame that took `realDelta` seconds, in this order:
    //   1. the clock starts the frame (scaled delta clamped to 1/3 s) and its update steps:
    //      one, or, with a longest update step set (Clock::SetMaxUpdateStep) and a longer
    //      frame, the fewest equal steps that are no longer; each step runs 2 to 7
    //   2. systems' BeginFrame: input and UI events (in the later steps of a split frame
    //      BeginExtraStep instead: no new events)
    //   3. Start for components enabled since the last step
    //   4. the fixed steps this step owes (0.02 s each): FixedUpdate, the systems' physics
    //      step, then the tasks waiting for the physics step
    //   5. Start for components enabled meanwhile, then Update
    //   6. frame tasks and delayed calls: next frame (the next update step), scaled seconds,
    //      real seconds
    //   7. LateUpdate
    //      (between two update steps, objects destroyed in the first go; scene loads wait
    //      for 11)
    //   8. systems' Render, once a frame
    //   9. tasks waiting for the end of the frame
    //  10. systems' EndFrame (present)
    //  11. objects destroyed this frame go, then scene loads are carried out
    void RunFrame(double realDelta);

    // The app went to the background (true) or came back (false): OnApplicationPause.
    void SetApplicationPaused(bool paused);
    bool ApplicationPaused() const { return paused_; }
    // The system is short of memory: one logged line, then every system's OnLowMemory.
    void LowMemory();

    // A quit waits this long at most, in real seconds, for work that must finish first.
    static constexpr double kQuitGraceSeconds = 1.0;

    // Asks the loop to end. Work already under way that must finish before the program ends
    // (a request sent to a server: EngineSystem::FinishingBeforeQuit) gets a grace of up to
    // kQuitGraceSeconds of real time from here, frames still running; QuitRequested() turns
    // true once no system has such work left or the grace is over, at once when there is none.
    void Quit();
    bool QuitRequested() const;
    // Quit has been asked for; the grace may still be running.
    bool Quitting() const { return quitting_; }

    // Components that are enabled on an active object right now.
    std::size_t LiveComponentCount() const { return live_.size() - liveHoles_; }

private:
    friend class GameObject;
    friend class Component;
    friend class SceneManager;
    friend GameObject& CreateGameObject(std::string name, Transform* parent);
    friend GameObject& Instantiate(const Template&, Transform*);
    friend GameObject& Instantiate(const Template&, const Vec3&, const Quat&, Transform*);
    friend void Destroy(GameObject&);
    friend void Destroy(Component&);
    friend void DestroyImmediate(GameObject&);
    friend void DestroyImmediate(Component&);

    // Objects created between Hold and Release wake together when the outermost Release comes.
    void HoldLifecycle() { ++holdDepth_; }
    void ReleaseLifecycle();
    void OnObjectCreated(GameObject& object);
    std::vector<Ref<GameObject>> TakeHeldObjects();
    void Wake(std::vector<Ref<GameObject>>& objects);

    void SyncComponent(Component& component);
    void AddLive(Component& component);
    void RemoveLive(Component& component);
    void CompactLive();
    // Steps 2 to 7 of RunFrame; `firstOfFrame` reads the frame's input.
    void RunUpdateStep(bool firstOfFrame);
    // Between two update steps: objects destroyed in the first go.
    void ReleaseDestroyed();
    void RunStarts();
    void RunPass(void (Component::*step)());

    void QueueDestroy(GameObject& object);
    void QueueDestroy(Component& component);
    void DestroyNow(GameObject& object);
    void DestroyNow(Component& component);
    void FlushDestroyed();

    Clock clock_;
    TaskScheduler tasks_;
    SceneManager scenes_;
    std::vector<EngineSystem*> systems_;

    std::vector<Component*> live_;
    std::size_t liveHoles_ = 0;
    int passDepth_ = 0;
    std::vector<Ref<Component>> startQueue_;
    std::vector<Ref<Component>> starting_;

    int holdDepth_ = 0;
    std::vector<Ref<GameObject>> held_;

    // Destroyed objects and components wait here until the end of the frame to be freed.
    std::vector<std::unique_ptr<GameObject>> deadObjects_;
    std::vector<std::unique_ptr<Component>> deadComponents_;
    void FreeDead();

    std::vector<Ref<GameObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
    std::vector<Ref<GameObject>> destroyingObjects_;
    std::vector<Ref<Component>> destroyingComponents_;

    bool paused_ = false;
    bool quitting_ = false;
    double quitAt_ = 0.0;  // real time of the quit request
};

}  // namespace engine
