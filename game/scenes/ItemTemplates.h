#pragma once

#include "engine/core/Template.h"
#include "game/track/ItemType.h"

namespace Tarnwick {

// The collectible items and the two gates the platforms fill themselves with.
struct ItemTemplates {
    // The item of this kind, with its ItemController.
    static engine::Template Item(ItemType itemType);
    // The booster gate ("+N") with its BoosterController, the detractor gate ("-N") with its
    // DetractorController.
    static engine::Template Booster();
    static engine::Template Detractor();
};

}  // namespace Tarnwick
