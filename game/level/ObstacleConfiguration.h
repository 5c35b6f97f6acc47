#pragma once

#include "game/track/ObstacleType.h"

namespace Tarnwick {

// One weighted obstacle kind of a level range. The weights of a list need not add up to 1.
class ObstacleConfiguration {
public:
    ObstacleConfiguration() = default;
    ObstacleConfiguration(Tarnwick::ObstacleType obstacleType, float frequency)
        : obstacleType_(obstacleType), frequency_(frequency) {}

    Tarnwick::ObstacleType ObstacleType() const { return obstacleType_; }
    float Frequency() const { return frequency_; }

private:
    Tarnwick::ObstacleType obstacleType_ = Tarnwick::ObstacleType::SPIKE_OBSTACLE;
    float frequency_ = 0.1f;
};

}  // namespace Tarnwick
