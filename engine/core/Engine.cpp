#include "engine/core/Engine.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Component.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {

Engine* current = nullptr;

}  // namespace

Engine::Engine() : tasks_(clock_), scenes_(*this) {
    assert(!current && "only one engine runs at a time");
    current = this;
}

Engine::~Engine() {
    scenes_.UnloadAll();
    FreeDead();
    current = nullptr;
}

Engine& Engine::Get() {
    assert(current && "no engine is running");
    return *current;
}

bool Engine::Exists() {
    return current != nullptr;
}

void Engine::AddSystem(EngineSystem& system) {
    systems_.push_back(&system);
}

void Engine::RemoveSystem(EngineSystem& system) {
    std::erase(systems_, &system);
}

void Engine::RunFrame(double realDelta) {
    const int steps = clock_.BeginFrame(realDelta);
    for (int step = 0; step < steps; ++step) {
        if (step > 0) {
            ReleaseDestroyed();
        }
        RunUpdateStep(step == 0);
    }
    for (EngineSystem* system : systems_) {
        system->Render();
    }
    tasks_.ResumeEndOfFrameWaits();
    for (EngineSystem* system : systems_) {
        system->EndFrame();
    }
    FlushDestroyed();
    scenes_.ProcessLoads();
    FreeDead();
    CompactLive();
}

void Engine::RunUpdateStep(bool firstOfFrame) {
    clock_.BeginUpdateStep();
    for (EngineSystem* system : systems_) {
        if (firstOfFrame) {
            system->BeginFrame();
        } else {
            system->BeginExtraStep();
        }
    }
    RunStarts();

    int steps = clock_.TakeFixedSteps();
    clock_.SetInFixedStep(true);
    for (int step = 0; step < steps; ++step) {
        RunPass(&Component::FixedUpdate);
        for (EngineSystem* system : systems_) {
            system->FixedStep(clock_.DeltaTime());
        }
        tasks_.ResumeFixedStepWaits();
    }
    clock_.SetInFixedStep(false);

    RunStarts();
    RunPass(&Component::Update);
    tasks_.ResumeFrameWaits();
    RunPass(&Component::LateUpdate);
}

// Scene loads wait for the end of the frame, so that every step of a frame runs in the scene the
// frame began with, after the systems' BeginFrame has seen it.
void Engine::ReleaseDestroyed() {
    FlushDestroyed();
    FreeDead();
    CompactLive();
}

void Engine::FreeDead() {
    // Freeing runs destructors, which may retire more: loop until nothing is left.
    while (!deadComponents_.empty() || !deadObjects_.empty()) {
        std::vector<std::unique_ptr<Component>> components;
        components.swap(deadComponents_);
        components.clear();
        std::vector<std::unique_ptr<GameObject>> objects;
        objects.swap(deadObjects_);
        // Children were retired after their parents; free them first.
        while (!objects.empty()) {
            objects.pop_back();
        }
    }
}

void Engine::SetApplicationPaused(bool paused) {
    if (paused == paused_) {
        return;
    }
    paused_ = paused;
    ++passDepth_;
    for (std::size_t i = 0, count = live_.size(); i < count; ++i) {
        if (Component* component = live_[i]) {
            component->OnApplicationPause(paused);
        }
    }
    --passDepth_;
    CompactLive();
}

void Engine::Quit() {
    if (!quitting_) {
        quitting_ = true;
        quitAt_ = clock_.RealTimeSinceStart();
    }
}

bool Engine::QuitRequested() const {
    if (!quitting_) {
        return false;
    }
    // Real time is a sum of frame lengths: a grace of 60 frames of 1/60 s must count as over.
    constexpr double kRounding = 1e-6;
    if (clock_.RealTimeSinceStart() - quitAt_ >= kQuitGraceSeconds - kRounding) {
        return true;
    }
    return std::none_of(systems_.begin(), systems_.end(),
                        [](const EngineSystem* system) { return system->FinishingBeforeQuit(); });
}

void Engine::LowMemory() {
    LogWarning("the system is short of memory; dropping what can be made again");
    for (EngineSystem* system : systems_) {
        system->OnLowMemory();
    }
}

void Engine::ReleaseLifecycle() {
    assert(holdDepth_ > 0);
    if (--holdDepth_ == 0) {
        std::vector<Ref<GameObject>> objects = TakeHeldObjects();
        Wake(objects);
    }
}

void Engine::OnObjectCreated(GameObject& object) {
    if (holdDepth_ > 0) {
        object.lifecycleHeld_ = true;
        held_.push_back(object);
    }
}

std::vector<Ref<GameObject>> Engine::TakeHeldObjects() {
    std::vector<Ref<GameObject>> objects;
    objects.swap(held_);
    return objects;
}

// Wakes objects in creation order, which puts parents before the children made for them.
void Engine::Wake(std::vector<Ref<GameObject>>& objects) {
    for (Ref<GameObject>& ref : objects) {
        if (GameObject* object = ref.Get()) {
            object->lifecycleHeld_ = false;
        }
    }
    for (Ref<GameObject>& ref : objects) {
        if (GameObject* object = ref.Get()) {
            object->SyncLifecycle();
        }
    }
}

// Brings one component in line with its object's state: Awake once the object is live, then
// OnEnable / OnDisable as the pair (object live, component enabled) changes. Tasks end when the
// object stops being active.
void Engine::SyncComponent(Component& component) {
    GameObject& object = *component.gameObject_;
    auto objectLive = [&] {
        return object.activeInHierarchy_ && !object.lifecycleHeld_ && !object.destroying_;
    };
    if (objectLive() && !component.destroyed_ && !component.awake_) {
        component.awake_ = true;
        component.Awake();
    }
    bool shouldBeLive = objectLive() && component.enabled_ && !component.destroyed_;
    if (shouldBeLive && !component.live_) {
        component.live_ = true;
        AddLive(component);
        if (!component.started_) {
            startQueue_.push_back(component);
        }
        component.OnEnable();
    } else if (!shouldBeLive && component.live_) {
        component.live_ = false;
        RemoveLive(component);
        component.OnDisable();
    }
    if (!objectLive() && component.firstTask_ != kNoTask) {
        tasks_.StopOwned(component, TaskScheduler::Which::All);
    }
}

void Engine::AddLive(Component& component) {
    component.liveIndex_ = static_cast<uint32_t>(live_.size());
    live_.push_back(&component);
}

void Engine::RemoveLive(Component& component) {
    live_[component.liveIndex_] = nullptr;
    ++liveHoles_;
}

// Closes the holes left by removals, keeping the order in which components went live. Never
// while a pass walks the list.
void Engine::CompactLive() {
    if (passDepth_ > 0 || liveHoles_ == 0) {
        return;
    }
    std::size_t kept = 0;
    for (Component* component : live_) {
        if (component) {
            component->liveIndex_ = static_cast<uint32_t>(kept);
            live_[kept++] = component;
        }
    }
    live_.resize(kept);
    liveHoles_ = 0;
}

void Engine::RunStarts() {
    starting_.swap(startQueue_);
    for (Ref<Component>& ref : starting_) {
        Component* component = ref.Get();
        if (component && component->live_ && !component->started_) {
            component->started_ = true;
            component->Start();
        }
    }
    starting_.clear();
}

// Walks the components live when the pass began; those that go live during it wait for the
// next pass, and those removed during it are skipped.
void Engine::RunPass(void (Component::*step)()) {
    ++passDepth_;
    for (std::size_t i = 0, count = live_.size(); i < count; ++i) {
        Component* component = live_[i];
        if (component && component->started_) {
            (component->*step)();
        }
    }
    --passDepth_;
    CompactLive();
}

void Engine::QueueDestroy(GameObject& object) {
    if (object.destroyRequested_) {
        return;
    }
    object.destroyRequested_ = true;
    destroyObjects_.push_back(object);
}

void Engine::QueueDestroy(Component& component) {
    destroyComponents_.push_back(component);
}

void Engine::FlushDestroyed() {
    // Destroying can ask for more destruction (OnDestroy); that waits for the next frame.
    destroyingComponents_.swap(destroyComponents_);
    for (Ref<Component>& ref : destroyingComponents_) {
        if (Component* component = ref.Get()) {
            DestroyNow(*component);
        }
    }
    destroyingComponents_.clear();
    destroyingObjects_.swap(destroyObjects_);
    for (Ref<GameObject>& ref : destroyingObjects_) {
        if (GameObject* object = ref.Get()) {
            DestroyNow(*object);
        }
    }
    destroyingObjects_.clear();
}

namespace {

void CollectSubtree(GameObject& object, std::vector<GameObject*>& out) {
    out.push_back(&object);
    for (Transform* child : object.transform().Children()) {
        CollectSubtree(child->gameObject(), out);
    }
}

}  // namespace

// OnDisable for the whole subtree first, then OnDestroy, then the memory: by the time any
// OnDestroy runs, nothing in the subtree is live any more.
void Engine::DestroyNow(GameObject& object) {
    if (object.destroying_) {
        return;
    }
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    for (GameObject* member : subtree) {
        member->destroying_ = true;
        member->destroyRequested_ = true;
    }
    std::vector<Ref<GameObject>> members(subtree.begin(), subtree.end());
    for (Ref<GameObject>& member : members) {
        if (GameObject* alive = member.Get()) {
            alive->SyncLifecycle();
        }
    }
    for (Ref<GameObject>& member : members) {
        GameObject* alive = member.Get();
        for (std::size_t i = 0; alive && i < alive->components_.size(); ++i) {
            Component& component = *alive->components_[i];
            if (!component.destroyed_) {
                component.destroyed_ = true;
                if (component.awake_) {
                    component.OnDestroy();
                }
            }
            alive = member.Get();
        }
    }
    if (GameObject* root = members.front().Get()) {
        root->transform().DetachFromParent();
    }
    for (Ref<GameObject>& member : members) {
        if (GameObject* alive = member.Get()) {
            for (auto& component : alive->components_) {
                component->Retire();
            }
            alive->Retire();
            deadObjects_.push_back(alive->scene_->Remove(*alive));
        }
    }
}

void Engine::DestroyNow(Component& component) {
    if (component.destroyed_) {
        return;
    }
    component.destroyed_ = true;
    SyncComponent(component);
    tasks_.StopOwned(component, TaskScheduler::Which::All);
    if (component.awake_) {
        component.OnDestroy();
    }
    auto& owned = component.gameObject_->components_;
    auto it = std::find_if(owned.begin(), owned.end(),
                           [&](const auto& candidate) { return candidate.get() == &component; });
    if (it != owned.end()) {
        component.Retire();
        deadComponents_.push_back(std::move(*it));
        owned.erase(it);
    }
}

}  // namespace engine
