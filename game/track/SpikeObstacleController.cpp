/*
 * Places the spikes randomly across the path, half their width being the margin.
 */
#include "game/track/SpikeObstacleController.h"

namespace Tarnwick {

void SpikeObstacleController::OnSetup() {
    MoveToRandomPositionAcrossPath(spikeObstacleSize.x * 0.5f);
}

}  // namespace Tarnwick
