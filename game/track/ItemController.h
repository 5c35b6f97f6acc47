#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/track/ItemType.h"

namespace Tarnwick {

// A collectible item (coin, magnet, shield, pencil), pooled by the pool manager and placed on
// the platforms. This is the part the pools and the platform population rely on: the kind,
// fixed per template, and the set-up that takes the path's direction. The spin, the pick-up
// and the recycling behind the player build on it.
class ItemController : public engine::Component {
public:
    // Tuning, set by the template.
    Tarnwick::ItemType itemType = Tarnwick::ItemType::COIN;

    Tarnwick::ItemType ItemType() const { return itemType; }
    // The direction of the path at this item, taken at set-up.
    const engine::Vec3& ForwardDir() const { return forwardDir_; }

    // Called by the platform after placing, turning and activating the item.
    virtual void OnSetup();

private:
    engine::Vec3 forwardDir_ = engine::kVec3Forward;
};

}  // namespace Tarnwick
