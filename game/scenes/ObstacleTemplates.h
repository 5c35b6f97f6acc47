#pragma once

#include <vector>

#include "game/level/ObstaclePrefabConfiguration.h"

namespace Tarnwick {

// The obstacles of every kind, each kind with its templates and their distinct ids, as the
// pool and the level table see them.
struct ObstacleTemplates {
    static std::vector<ObstaclePrefabConfiguration> Configurations();
};

}  // namespace Tarnwick
