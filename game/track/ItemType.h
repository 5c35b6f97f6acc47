#pragma once

namespace Tarnwick {

// The kinds of collectible item.
enum class ItemType : int { COIN, MAGNET, SHIELD, PENCIL };

}  // namespace Tarnwick
