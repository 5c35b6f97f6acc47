#pragma once

#include <string>

#include "engine/core/Component.h"

namespace Tarnwick {

// The base of every obstacle (spike, saw, spinner, swinger). The id names the template an
// obstacle was cloned from: the pool reuses an obstacle only for a request whose drawn template
// has the same id. The kinds override OnSetup to start their own motion.
class ObstacleController : public engine::Component {
public:
    // Written by the pool onto every clone from its template's entry.
    std::string obstacleID = "Obstacle_0";

    const std::string& ObstacleID() const { return obstacleID; }

    // Called by the platform after placing, turning and activating the obstacle; the base does
    // nothing.
    virtual void OnSetup() {}
};

}  // namespace Tarnwick
