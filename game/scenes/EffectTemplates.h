#pragma once

#include <vector>

namespace engine {
class ParticleSystem;
}

namespace Tarnwick {

class EffectManager;

// The effect manager of the "Ingame" scene with the templates of its six effects.
EffectManager& AddEffectManager();

// The confetti played over the finish when a level is completed.
std::vector<engine::ParticleSystem*> AddConfetti();

}  // namespace Tarnwick
