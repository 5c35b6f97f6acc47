#pragma once

#include "engine/core/Template.h"
#include "game/track/ItemType.h"

namespace Tarnwick {

// The collectible items and the two gates the platforms fill themselves with. Every piece's
// origin is on the platform's top surface, where the pencil runs.
//
// Items: a spinning gold coin, a red-and-silver horseshoe magnet, a translucent blue shield
// bubble and a small pencil, each floating about a unit up; the model's box is the pick-up box,
// about the size the pencil has to touch. Gates: a frame with a translucent panel, green with
// "+N" for a booster, red with "-N" for a detractor, kGateWidth wide, so that a pencil passing
// through the frame comes within the gates' touch radius of the origin.
struct ItemTemplates {
    static constexpr float kGateWidth = 2.4f;
    static constexpr float kGateHeight = 2.7f;

    // The item of this kind, with its ItemController.
    static engine::Template Item(ItemType itemType);
    // The booster gate ("+N") with its BoosterController, the detractor gate ("-N") with its
    // DetractorController.
    static engine::Template Booster();
    static engine::Template Detractor();
};

}  // namespace Tarnwick
