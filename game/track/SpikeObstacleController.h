#pragma once

#include "engine/core/Math.h"
#include "game/track/ObstacleController.h"

namespace Tarnwick {

// Spikes: a block of cones that stands still where it is set up, somewhere across the path
// with its whole width on the platform.
class SpikeObstacleController : public ObstacleController {
public:
    // Tuning, set by the template: the size of the spike block; its x is the width kept clear
    // of the platform's edges.
    engine::Vec3 spikeObstacleSize{1.0f, 1.0f, 1.0f};

    void OnSetup() override;
};

}  // namespace Tarnwick
