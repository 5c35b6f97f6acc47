#pragma once

#include "engine/core/Template.h"
#include "game/services/CharacterConfiguration.h"

namespace Tarnwick {

// A roster entry's model: an upright hexagonal pencil (body in the skin's texture, sharpened
// wooden tip with graphite, metal band and eraser) about 4 units tall, standing on its origin,
// with the CharacterInforController on the root. Each clone paints its own body material.
engine::Template CharacterTemplate(const CharacterConfiguration& character);

}  // namespace Tarnwick
