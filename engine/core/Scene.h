#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Transform;

// The objects of one loaded scene. The engine keeps two: the active scene, replaced by scene
// loads, and the persistent one that holds what survives them.
class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    std::size_t ObjectCount() const { return objects_.size() - holes_; }
    // The objects without a parent, in creation order.
    std::vector<GameObject*> Roots() const;
    // The first object with this name, roots first, then depth first below them.
    GameObject* Find(const std::string& name) const;

private:
    friend class Engine;
    friend class GameObject;
    friend class SceneManager;
    friend GameObject& CreateGameObject(std::string name, Transform* parent);

    void Add(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> Remove(GameObject& object);
    // Closes the gaps that removals left, keeping creation order.
    void Compact();

    std::string name_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::size_t holes_ = 0;
};

}  // namespace engine
