#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace engine {

// What an overlap query looks for and where it puts what it finds: a caller's buffer, filled
// up to its size, and optionally a list that takes every hit.
struct OverlapSink {
    std::span<Collider*> buffer;
    std::vector<Collider*>* all = nullptr;
    uint32_t layerMask = 0;
    bool hitTriggers = true;
    int written = 0;

    // The live test (the world's scan reads its cached copy of the layer and trigger flag).
    bool Wants(const Collider& collider) const {
        return (layerMask & (1u << collider.gameObject().Layer())) != 0 &&
               (hitTriggers || !collider.IsTrigger());
    }

    void Add(Collider* collider) {
        if (static_cast<std::size_t>(written) < buffer.size()) {
            buffer[static_cast<std::size_t>(written++)] = collider;
        }
        if (all) {
            all->push_back(collider);
        }
    }
};

}  // namespace engine
