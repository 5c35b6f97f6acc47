#pragma once

#include <functional>
#include <string>

#include "engine/core/Math.h"

namespace engine {

class GameObject;
class Transform;

// A template (prefab): a function that fills a fresh root object with its components,
// children and tuning values. Cloning a template calls the function again.
//
//     Template coin{"Coin", [](GameObject& root) {
//         root.AddComponent<MeshRenderer>().SetMesh(...);
//         root.AddComponent<ItemController>().itemType = ItemType::COIN;
//     }};
//
// No lifecycle step runs while the function fills the object; the clone wakes (Awake, OnEnable)
// as a whole afterwards, if it is active. A template that switches its root off yields
// inactive clones.
struct Template {
    std::string name;
    std::function<void(GameObject& root)> build;

    explicit operator bool() const { return static_cast<bool>(build); }
};

// Clones a template under `parent` (or as a root) with the template's own local placement.
GameObject& Instantiate(const Template& source, Transform* parent = nullptr);
// Clones a template at a world position and rotation, under `parent` if given.
GameObject& Instantiate(const Template& source, const Vec3& position, const Quat& rotation,
                        Transform* parent = nullptr);

}  // namespace engine
