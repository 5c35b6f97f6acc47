#pragma once

#include <vector>

#include "game/level/ObstaclePrefabConfiguration.h"

namespace Tarnwick {

// The obstacles of the "Ingame" scene, red and grey so they read as danger. Every part that
// can hurt the pencil carries a collider on TrackLayers::kObstacle, on the part itself, so a
// hit is where the player sees the part.
//
//   SPIKE_OBSTACLE    "Spike_Small" (1 x 1), "Spike_Row" (3 across), "Spike_Field" (2 x 2):
//                     steel cones on a red plate
//   SAW_OBSTACLE      "Saw_Wide" (its track spans the platform), "Saw_Short" (a track of 6):
//                     a toothed blade rolling on a red line
//   SPINNER_OBSTACLE  "Spinner_Bar" (one long bar), "Spinner_Cross" (two shorter bars,
//                     slower): red bars turning on a post
//   SWINGER_OBSTACLE  "Swinger_Hammer", "Swinger_Quick" (shorter, faster): a hammer on a
//                     pendulum under a gantry that spans the platform
struct ObstacleTemplates {
    // One group per kind, in ObstacleType order, for the pool and for checking the level table.
    static std::vector<ObstaclePrefabConfiguration> Configurations();
};

}  // namespace Tarnwick
