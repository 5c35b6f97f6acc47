#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/FrameTask.h"
#include "engine/core/Math.h"
#include "game/track/ItemType.h"

namespace engine {
class MeshRenderer;
}

namespace Tarnwick {

// A collectible item (coin, magnet, shield, pencil), pooled by the pool manager and placed on
// the platforms. Each frame it spins about the world's up axis and looks for the player pencil
// inside its model's box; a touch applies the item's effect (a coin for the level, the magnet
// or shield mode, one more body segment) and hands the item back to its pool. While the pencil
// lives, an item left more than 15 units behind it goes back too.
//
// While the magnet mode runs, a coin within 50 units of the pencil (measured horizontally)
// flies to it, and keeps flying, even after the mode ends, until it is taken, the level stops
// playing or the pencil dies (it then stays where it stopped).
class ItemController : public engine::Component {
public:
    // Tuning, set by the template.
    // Each placement spins at a speed drawn from this range, in degrees per second.
    float minRotatingSpeed = 150.0f;
    float maxRotatingSpeed = 350.0f;
    // The visible model; its world box is the pick-up box. The template sets it; without one,
    // the first renderer of the item's tree is taken when the item wakes.
    engine::MeshRenderer* meshRenderer = nullptr;
    Tarnwick::ItemType itemType = Tarnwick::ItemType::COIN;
    // The layers of the player pencil's colliders.
    uint32_t playerLayerMask = 0;

    // How far a coin reaches for the pencil, and how fast it flies to it.
    static constexpr float kMagnetReach = 50.0f;
    static constexpr float kMagnetPullSpeed = 100.0f;

    Tarnwick::ItemType ItemType() const { return itemType; }
    // The direction of the path at this item, taken at set-up.
    const engine::Vec3& ForwardDir() const { return forwardDir_; }
    // This placement's spin speed, in degrees per second.
    float RotatingSpeed() const { return rotatingSpeed_; }

    // Called by the platform after placing, turning and activating the item: takes the path's
    // direction, draws the spin speed and, for a coin, starts watching for the magnet.
    virtual void OnSetup();

protected:
    void Awake() override;
    void Update() override;

private:
    // The pick-up test; true when the pencil took the item (which is then back in its pool).
    bool CheckPickUp();
    void ApplyPickUp();
    engine::FrameTask CRMoveToPlayer();

    engine::Vec3 forwardDir_ = engine::kVec3Forward;
    float rotatingSpeed_ = 0.0f;
};

}  // namespace Tarnwick
