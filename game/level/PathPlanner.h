#pragma once

#include <vector>

#include "game/level/LevelConfiguration.h"
#include "game/level/PlatformParams.h"
#include "game/level/PlayerParams.h"

namespace Tarnwick {

// The draws a level makes from its configuration when it starts: the player's speeds and the
// plan of every straight platform of the path.
class PathPlanner {
public:
    // Forward and steering speed, integer draws (max excluded) stored as floats.
    static PlayerParams DrawPlayerParams(const LevelConfiguration& config);

    // The plan, in path order: straight runs whose lengths are drawn per run and cut to what
    // is left of the drawn total. The first platform is empty; the last platform of every run
    // but the final one is flagged IsLastPlatformOfPath (a corner follows it). The draws of one
    // platform come in this order: coins, pencils, boosters, detractors, obstacles.
    static std::vector<PlatformParams> PlanPlatforms(const LevelConfiguration& config);
};

}  // namespace Tarnwick
