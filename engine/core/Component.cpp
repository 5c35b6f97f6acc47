/*
 * Passes a component's requests on to the one running engine: the enabled switch to its lifecycle
 * sync, tasks and delayed calls to its scheduler, with this component as owner. Both ways of
 * starting work refuse an inactive or dying object and a destroyed component.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

Component::~Component() {
    if (!Engine::Exists()) {
        return;
    }
    Engine& engine = Engine::Get();
    // The engine's live list holds raw pointers, so a component still in it must empty its slot
    // before its memory goes.
    if (live_) {
        engine.RemoveLive(*this);
    }
    engine.Tasks().ForgetOwner(*this);
}

Transform& Component::transform() const {
    return gameObject_->transform();
}

void Component::SetEnabled(bool enabled) {
    if (enabled == enabled_) {
        return;
    }
    enabled_ = enabled;
    // While the object is held only the flag changes; Engine::Wake syncs the object later.
    if (!gameObject_->lifecycleHeld_) {
        Engine::Get().SyncComponent(*this);
    }
}

TaskHandle Component::StartTask(FrameTask task) {
    if (!gameObject_->ActiveInHierarchy() || gameObject_->destroying_ || destroyed_) {
        return {};
    }
    return Engine::Get().Tasks().Start(*this, std::move(task));
}

void Component::StopTask(TaskHandle handle) {
    Engine::Get().Tasks().Stop(handle);
}

void Component::StopAllTasks() {
    Engine::Get().Tasks().StopOwned(*this, TaskScheduler::Which::Tasks);
}

bool Component::IsTaskRunning(TaskHandle handle) const {
    return Engine::Get().Tasks().IsRunning(handle);
}

void Component::CancelInvoke() {
    Engine::Get().Tasks().StopOwned(*this, TaskScheduler::Which::DelayedCalls);
}

void Component::StartDelayedCall(FrameTask call, const MethodKey& key) {
    if (!gameObject_->ActiveInHierarchy() || gameObject_->destroying_ || destroyed_) {
        return;
    }
    // The key lets CancelInvoke end this call while StopAllTasks leaves it running.
    Engine::Get().Tasks().Start(*this, std::move(call), &key);
}

void Component::CancelDelayedCall(const MethodKey& key) {
    Engine::Get().Tasks().StopDelayedCall(*this, key);
}

bool Component::HasDelayedCall(const MethodKey* key) const {
    return Engine::Get().Tasks().HasDelayedCall(*this, key);
}

}  // namespace engine
