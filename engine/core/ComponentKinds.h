#pragma once

#include <utility>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

// Tells which components are a T, a class others derive from (a graphic: texts, images), by
// their exact class: the dynamic_cast runs once per class and its answer is kept, so a walk
// that asks of every component every frame (the UI's) compares type keys only. The list
// grows when a class is first seen, which happens as a scene is built.
template <class T>
class ComponentKinds {
public:
    ComponentKinds() { answers_.reserve(kReservedClasses); }

    T* Cast(Component& component) {
        ComponentTypeKey key = component.TypeKey();
        for (const auto& [known, isT] : answers_) {
            if (known == key) {
                return isT ? static_cast<T*>(&component) : nullptr;
            }
        }
        bool isT = dynamic_cast<T*>(&component) != nullptr;
        answers_.emplace_back(key, isT);
        return isT ? static_cast<T*>(&component) : nullptr;
    }

private:
    static constexpr std::size_t kReservedClasses = 32;
    std::vector<std::pair<ComponentTypeKey, bool>> answers_;
};

}  // namespace engine
