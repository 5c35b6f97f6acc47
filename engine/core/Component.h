#pragma once

#include <cstdint>
#include <type_traits>

#include "engine/core/FrameTask.h"
#include "engine/core/Object.h"
#include "engine/core/TaskScheduler.h"

namespace engine {

class GameObject;
class Transform;

// A component's exact class as an address, one per class: comparing two is a pointer compare,
// where a dynamic_cast walks the class tree and compares type names.
using ComponentTypeKey = const void*;
template <class T>
inline constexpr char kComponentTypeTag = 0;
template <class T>
ComponentTypeKey ComponentTypeKeyOf() {
    return &kComponentTypeTag<T>;
}

// A piece of behaviour owned by a game object. The engine calls the lifecycle steps:
//
//   Awake         once, when the object is first active in the hierarchy (at instantiation,
//                 or on its first activation), even if the component itself is disabled
//   OnEnable      each time the component becomes enabled and its object active
//   Start         once, before the component's first Update
//   FixedUpdate   every fixed step (0.02 s of scaled time), before the physics step
//   Update        every frame, then the frame tasks run, then
//   LateUpdate    every frame
//   OnDisable     each time it stops being enabled and active (also before destruction)
//   OnDestroy     when it is destroyed, if it was ever awake
//   OnApplicationPause(true / false)  when the app goes to the background and comes back
//
// Components are created with `GameObject::AddComponent<T>()`; they have no access to their
// object in the constructor, so set-up belongs in Awake.
class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;

    // The component's own switch; it updates only while enabled and its object is active.
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const { return live_; }
    // The class it was added as (AddComponent<T>).
    ComponentTypeKey TypeKey() const { return typeKey_; }

    // Starts a frame task on this component and runs it to its first wait. On an object that is
    // not active in the hierarchy nothing starts and the returned handle is not running.
    TaskHandle StartTask(FrameTask task);
    void StopTask(TaskHandle handle);
    // Ends every frame task of this component (delayed calls keep going).
    void StopAllTasks();
    bool IsTaskRunning(TaskHandle handle) const;

    // Calls `method` of this component after `seconds` of scaled time. Cancelled when the
    // object is deactivated or the component destroyed, or by CancelInvoke.
    template <class T>
    void Invoke(void (T::*method)(), float seconds) {
        MethodKey key = MethodKey::Of(method);
        StartDelayedCall(DelayedCall(static_cast<T*>(this), method, seconds), key);
    }
    template <class T>
    void CancelInvoke(void (T::*method)()) {
        CancelDelayedCall(MethodKey::Of(method));
    }
    template <class T>
    bool IsInvoking(void (T::*method)()) const {
        MethodKey key = MethodKey::Of(method);
        return HasDelayedCall(&key);
    }
    void CancelInvoke();
    bool IsInvoking() const { return HasDelayedCall(nullptr); }

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}

private:
    friend class GameObject;
    friend class Engine;
    friend class TaskScheduler;
    using Object::Retire;

    template <class T>
    static FrameTask DelayedCall(T* self, void (T::*method)(), float seconds) {
        co_await WaitSeconds(seconds);
        (self->*method)();
    }
    void StartDelayedCall(FrameTask call, const MethodKey& key);
    void CancelDelayedCall(const MethodKey& key);
    bool HasDelayedCall(const MethodKey* key) const;

    GameObject* gameObject_ = nullptr;
    ComponentTypeKey typeKey_ = nullptr;
    // The newest of this component's running tasks: the scheduler links them through their
    // records, so starting a task never allocates on the component's side.
    uint32_t firstTask_ = kNoTask;
    uint32_t liveIndex_ = 0;  // place in the engine's list of live components
    bool enabled_ = true;
    bool awake_ = false;
    bool live_ = false;  // OnEnable delivered, OnDisable not yet
    bool started_ = false;
    bool destroyed_ = false;
};

// The component as a T, or null. A final class is recognised by its type key alone; a class
// others derive from (a collider, a graphic) takes a dynamic_cast unless it is exactly T.
template <class T>
T* ComponentAs(Component* component) {
    if (component->TypeKey() == ComponentTypeKeyOf<T>()) {
        return static_cast<T*>(component);
    }
    if constexpr (std::is_final_v<T>) {
        return nullptr;
    } else {
        return dynamic_cast<T*>(component);
    }
}

}  // namespace engine
