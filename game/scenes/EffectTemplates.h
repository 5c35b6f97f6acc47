#pragma once

#include <memory>
#include <vector>

namespace engine {
class Material;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace Tarnwick {

class EffectManager;

// The effect manager of the "Ingame" scene with the templates of its six effects: gold, red and
// blue bursts for the coin, magnet and shield pick-ups, the bright ring that shrinks around the
// growing pencil, the piece of body (in `pencilBodyMaterial`, the skin's) thrown off when it
// shrinks, and the floating amount shown at a gate.
EffectManager& AddEffectManager(std::shared_ptr<engine::Material> pencilBodyMaterial);

// The confetti over the finish line, children of the finish platform: bursts of paper bits in
// party colours, played when the level is completed.
std::vector<engine::ParticleSystem*> AddConfetti(engine::Transform& finishPlatform);

}  // namespace Tarnwick
