#pragma once

#include "engine/core/Template.h"
#include "game/services/CharacterConfiguration.h"

namespace Tarnwick {

// A roster entry's model: the game's upright pencil (PencilModel.h), about 4 units tall and
// standing on its origin with a soft shadow, its body in the skin's texture, and the
// CharacterInforController on the root. Each clone paints its own body material.
engine::Template CharacterTemplate(const CharacterConfiguration& character);

}  // namespace Tarnwick
