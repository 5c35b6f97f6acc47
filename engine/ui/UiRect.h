#pragma once

#include "engine/core/Math.h"

namespace engine {

// An axis-aligned rectangle: position of the lower-left corner and size.
struct UiRect {
    Vec2 position{0, 0};
    Vec2 size{0, 0};

    Vec2 Min() const { return position; }
    Vec2 Max() const { return position + size; }
    Vec2 Center() const { return position + size * 0.5f; }
    bool Contains(const Vec2& p) const {
        return p.x >= position.x && p.y >= position.y && p.x <= position.x + size.x &&
               p.y <= position.y + size.y;
    }
    bool operator==(const UiRect&) const = default;
};

}  // namespace engine
