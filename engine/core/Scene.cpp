/*
 * Owns a scene's objects in creation order. Each object stores its own index, so Remove needs no
 * search and leaves a null gap, which Roots skips. Add closes the gaps once they pile up.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"

namespace engine {

Scene::Scene(std::string name) : name_(std::move(name)) {}

Scene::~Scene() = default;

std::vector<GameObject*> Scene::Roots() const {
    std::vector<GameObject*> roots;
    for (const auto& object : objects_) {
        if (object && !object->transform().Parent()) {
            roots.push_back(object.get());
        }
    }
    return roots;
}

GameObject* Scene::Find(const std::string& name) const {
    std::vector<GameObject*> roots = Roots();
    for (GameObject* root : roots) {
        if (root->Name() == name) {
            return root;
        }
    }
    for (GameObject* root : roots) {
        if (Transform* found = root->transform().Find(name.c_str())) {
            return &found->gameObject();
        }
    }
    return nullptr;
}

void Scene::Add(std::unique_ptr<GameObject> object) {
    // With 65 gaps, 129 slots are compacted but 130 are not; waiting until gaps are the majority
    // spreads the cost of moving objects over many removals.
    if (holes_ > 64 && holes_ * 2 > objects_.size()) {
        Compact();
    }
    object->scene_ = this;
    object->sceneIndex_ = objects_.size();
    objects_.push_back(std::move(object));
}

std::unique_ptr<GameObject> Scene::Remove(GameObject& object) {
    std::unique_ptr<GameObject> removed = std::move(objects_[object.sceneIndex_]);
    ++holes_;
    removed->scene_ = nullptr;
    return removed;
}

void Scene::Compact() {
    std::size_t kept = 0;
    for (auto& object : objects_) {
        if (object) {
            // Must come before the move, which can leave object null.
            object->sceneIndex_ = kept;
            objects_[kept++] = std::move(object);
        }
    }
    objects_.resize(kept);
    holes_ = 0;
}

}  // namespace engine
