/*
 * Keeps a scene object's active state, parent and owning scene in step, and turns changes into
 * lifecycle steps through Engine::SyncComponent. SetActive and OnParentChanged both end in
 * RefreshActiveInHierarchy, which updates the cached flag and walks down the children only where
 * it changed. The free functions build objects and templates, or pass destruction on to the
 * engine. All of this goes through Engine::Get(), so an engine must exist first.
 */
#include "engine/core/GameObject.h"

#include <cassert>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"

namespace engine {

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
    assert(layer >= 0 && layer < 32);
    layer_ = layer;
}

// Under an inactive parent only the own flag changes: the refresh then finds the hierarchy flag
// still false and runs no lifecycle step.
void GameObject::SetActive(bool active) {
    if (active == activeSelf_) {
        return;
    }
    activeSelf_ = active;
    RefreshActiveInHierarchy();
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    // The back pointer is set before the sync, so the component's first steps can already reach
    // their object.
    component->gameObject_ = this;
    Component& attached = *component;
    components_.push_back(std::move(component));
    if (!lifecycleHeld_) {
        Engine::Get().SyncComponent(attached);
    }
}

void GameObject::SyncLifecycle() {
    if (lifecycleHeld_) {
        return;
    }
    Engine& engine = Engine::Get();
    // A step may add components to this object; they were synced when added.
    for (std::size_t i = 0, count = components_.size(); i < count && i < components_.size(); ++i) {
        engine.SyncComponent(*components_[i]);
    }
}

// Parents first on the way in and on the way out, so a child's OnEnable can rely on its
// parent's, and a parent's OnDisable sees its children still enabled.
void GameObject::RefreshActiveInHierarchy() {
    Transform* parent = transform_.Parent();
    // Reads the parent's cached flag, so the parent must be up to date before its children are
    // refreshed.
    bool active = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    if (active == activeInHierarchy_) {
        return;
    }
    activeInHierarchy_ = active;
    // A lifecycle step may destroy this object. The loop tests the Ref before it touches
    // transform_, and rereads the child count because steps may also change the children.
    Ref<GameObject> self(this);
    SyncLifecycle();
    for (int i = 0; self && i < transform_.ChildCount(); ++i) {
        transform_.GetChild(i).gameObject().RefreshActiveInHierarchy();
    }
}

void GameObject::OnParentChanged() {
    Transform* parent = transform_.Parent();
    if (parent && parent->gameObject().scene_ != scene_) {
        // A child lives in its parent's scene.
        MoveSubtreeTo(*parent->gameObject().scene_);
    }
    RefreshActiveInHierarchy();
}

void GameObject::MoveSubtreeTo(Scene& scene) {
    std::vector<Transform*> pending{&transform_};
    while (!pending.empty()) {
        Transform* moving = pending.back();
        pending.pop_back();
        GameObject& object = moving->gameObject();
        // Remove gives up ownership and Add takes it, one object at a time. Children are queued
        // from the transform links, which the move leaves alone.
        scene.Add(object.scene_->Remove(object));
        pending.insert(pending.end(), moving->Children().begin(), moving->Children().end());
    }
}

GameObject& CreateGameObject(std::string name, Transform* parent) {
    Engine& engine = Engine::Get();
    // The constructor is private, which rules out std::make_unique; this function is a friend.
    std::unique_ptr<GameObject> created(new GameObject(std::move(name)));
    GameObject& object = *created;
    // Starting in the parent's scene means that the parenting below needs no move between scenes.
    Scene& scene = parent ? *parent->gameObject().scene_ : engine.Scenes().TargetScene();
    scene.Add(std::move(created));
    engine.OnObjectCreated(object);
    if (parent) {
        object.transform_.SetParent(parent, false);
    }
    return object;
}

void Destroy(GameObject& object) {
    Engine::Get().QueueDestroy(object);
}
void Destroy(Component& component) {
    Engine::Get().QueueDestroy(component);
}
void DestroyImmediate(GameObject& object) {
    Engine::Get().DestroyNow(object);
}
void DestroyImmediate(Component& component) {
    Engine::Get().DestroyNow(component);
}

void DontDestroyOnLoad(GameObject& object) {
    // The whole tree moves from its root, since a child must live in its parent's scene.
    GameObject& root = object.transform().Root().gameObject();
    Scene& persistent = Engine::Get().Scenes().PersistentScene();
    if (root.scene_ != &persistent) {
        root.MoveSubtreeTo(persistent);
    }
}

GameObject& Instantiate(const Template& source, Transform* parent) {
    Engine& engine = Engine::Get();
    engine.HoldLifecycle();
    GameObject& root = CreateGameObject(source.name.empty() ? "GameObject" : source.name, parent);
    if (source.build) {
        source.build(root);
    }
    engine.ReleaseLifecycle();
    return root;
}

GameObject& Instantiate(const Template& source, const Vec3& position, const Quat& rotation,
                        Transform* parent) {
    Engine& engine = Engine::Get();
    // This hold spans the inner Instantiate with its own hold and release, so that components wake
    // with the final placement.
    engine.HoldLifecycle();
    GameObject& root = Instantiate(source, parent);
    root.transform().SetPositionAndRotation(position, rotation);
    engine.ReleaseLifecycle();
    return root;
}

}  // namespace engine
