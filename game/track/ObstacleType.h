#pragma once

namespace Tarnwick {

// The kinds of obstacle standing on the platforms.
enum class ObstacleType : int { SPIKE_OBSTACLE, SAW_OBSTACLE, SPINNER_OBSTACLE, SWINGER_OBSTACLE };

inline constexpr int kObstacleTypeCount = 4;

}  // namespace Tarnwick
