#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

// A node of the scene: a name, a layer, an own active flag, a transform and components.
// It is active in the hierarchy when it and all its parents are active. Its scene owns it.
class GameObject : public Object {
public:
    ~GameObject() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    // The physics layer, 0 to 31.
    int Layer() const { return layer_; }
    void SetLayer(int layer);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& GetScene() const { return *scene_; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    // Switches the own flag; the lifecycle steps of this object and its children follow.
    void SetActive(bool active);

    // Adds a component. On a live object it wakes at once (Awake, OnEnable); inside a template
    // it wakes when the finished clone does, after the template has set its fields.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        component->typeKey_ = ComponentTypeKeyOf<T>();
        T& added = *component;
        Attach(std::move(component));
        return added;
    }

    // The first component that is a T. Asking for a final class compares type keys only (see
    // ComponentAs), so mark the classes nothing derives from `final`.
    template <class T>
    T* GetComponent() const {
        for (const auto& component : components_) {
            if (T* found = ComponentAs<T>(component.get()); found && !component->destroyed_) {
                return found;
            }
        }
        return nullptr;
    }

    // This object's component of type T, or the first one found in its children (depth first).
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) {
            return nullptr;
        }
        if (T* found = GetComponent<T>()) {
            return found;
        }
        for (Transform* child : transform_.Children()) {
            if (T* found = child->gameObject().GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }

    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) {
            return;
        }
        for (const auto& component : components_) {
            if (T* found = ComponentAs<T>(component.get()); found && !component->destroyed_) {
                out.push_back(found);
            }
        }
        for (Transform* child : transform_.Children()) {
            child->gameObject().GetComponentsInChildren(out, includeInactive);
        }
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // True once Destroy has been called on it or a parent; it lives until the end of the frame.
    bool IsDestroyed() const { return destroyRequested_; }

private:
    friend class Component;
    friend class Engine;
    using Object::Retire;
    friend class Scene;
    friend class Transform;
    friend GameObject& CreateGameObject(std::string name, Transform* parent);
    friend void DontDestroyOnLoad(GameObject& object);

    explicit GameObject(std::string name) : name_(std::move(name)), transform_(*this) {}

    void Attach(std::unique_ptr<Component> component);
    // Brings every component's lifecycle in line with the object's state.
    void SyncLifecycle();
    void RefreshActiveInHierarchy();
    void OnParentChanged();
    // Hands this object and everything below it to another scene.
    void MoveSubtreeTo(Scene& scene);

    std::string name_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    Scene* scene_ = nullptr;
    std::size_t sceneIndex_ = 0;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    // Set while a template or a scene is being built: no lifecycle step runs until it is done.
    bool lifecycleHeld_ = false;
    bool destroyRequested_ = false;
    bool destroying_ = false;
};

// Creates an empty active object in the scene being built (or the active scene), optionally
// under `parent` with local placement zero.
GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);

// Destroys an object (with its children) or a component at the end of this frame.
void Destroy(GameObject& object);
void Destroy(Component& component);
// Destroys at once: OnDisable and OnDestroy run now and the memory is gone on return.
void DestroyImmediate(GameObject& object);
void DestroyImmediate(Component& component);

// Moves a root object (or the root of this object) out of its scene so that it survives
// scene loads.
void DontDestroyOnLoad(GameObject& object);

}  // namespace engine
