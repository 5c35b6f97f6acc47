#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class Texture;
}

namespace Tarnwick {

// One pencil skin of the roster, as content/characters.json describes it.
struct CharacterConfiguration {
    // Also the key of the skin's unlock flag in the store, without prefix.
    std::string characterName;
    int characterPrice = 0;  // 0 = free
    engine::Vec4 lockedColor{0, 0, 0, 1};
    engine::Vec4 unlockedColor{1, 1, 1, 1};
    std::shared_ptr<engine::Texture> pencilBodyTexture;
};

}  // namespace Tarnwick
