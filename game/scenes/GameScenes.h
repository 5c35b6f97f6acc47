#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/level/LevelConfiguration.h"

namespace engine {
class SceneManager;
}

namespace Tarnwick {

struct ServicesSettings;

// The scene the game starts in.
inline const std::string kFirstScene = "Home";

// The names of the scenes RegisterScenes registers, the first scene first.
const std::vector<std::string>& SceneNames();

// Registers the builders of the game's scenes with the engine; every scene carries the
// services made from `settings` (loaded once, at start), and every "Ingame" scene plays the
// level table `levels` (loaded and checked once, at start). Without a table it is loaded here,
// once; a table that fails to load leaves the levels empty. Loading a scene reads no file.
void RegisterScenes(engine::SceneManager& scenes, const ServicesSettings& settings,
                    std::optional<std::vector<LevelConfiguration>> levels = std::nullopt);

}  // namespace Tarnwick
