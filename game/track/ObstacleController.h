#pragma once

#include <string>

#include "engine/core/Component.h"

namespace Tarnwick {

// The base of every obstacle (spike, saw, spinner, swinger). The id names the template an
// obstacle was cloned from: the pool reuses an obstacle only for a request whose drawn template
// has the same id. The kinds override OnSetup to take their place across the path and start
// their own motion.
//
// Obstacles are passive: the pencil finds their colliders (on TrackLayers::kObstacle) with its
// own probe and handles the hit. While the player is living, an obstacle that the player has
// left more than 15 units behind deactivates itself, which frees it in the pool and ends its
// motion.
class ObstacleController : public engine::Component {
public:
    // Written by the pool onto every clone from its template's entry.
    std::string obstacleID = "Obstacle_0";

    const std::string& ObstacleID() const { return obstacleID; }

    // Called by the platform after placing, turning and activating the obstacle; the base does
    // nothing.
    virtual void OnSetup() {}

protected:
    // The recycling check.
    void Update() override;

    // Moves the obstacle from where it was placed to a random point on the line across the
    // path (its right axis) that keeps `margin` clear of both edges of the platform.
    void MoveToRandomPositionAcrossPath(float margin);
};

}  // namespace Tarnwick
