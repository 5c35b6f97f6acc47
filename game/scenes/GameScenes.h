#pragma once

#include <string>

namespace engine {
class SceneManager;
}

namespace Tarnwick {

struct ServicesSettings;

// The scene the game starts in.
inline const std::string kFirstScene = "Home";

// Registers the builders of the game's scenes with the engine; every scene carries the
// services made from `settings` (loaded once, at start).
void RegisterScenes(engine::SceneManager& scenes, const ServicesSettings& settings);

}  // namespace Tarnwick
