#pragma once

#include <string>

namespace engine {
class SceneManager;
}

namespace Tarnwick {

// The scene the game starts in.
inline const std::string kFirstScene = "Home";

// Registers the builders of the game's scenes with the engine.
void RegisterScenes(engine::SceneManager& scenes);

}  // namespace Tarnwick
