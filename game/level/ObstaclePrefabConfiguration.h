#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Template.h"
#include "game/track/ObstacleType.h"

namespace Tarnwick {

// One obstacle template and the id its clones carry. The pool reuses an obstacle only for a
// request whose drawn template has the same id, so the ids of one kind's templates differ; the
// pool writes the id onto every clone, so the template need not repeat it.
struct ObstacleControllerPrefab {
    std::string obstacleID = "Obstacle_0";
    engine::Template prefab;  // a root carrying an ObstacleController (or a subclass)
};

// The templates of one obstacle kind, held by the pool manager; one of them is drawn at random
// each time an obstacle of the kind is needed.
class ObstaclePrefabConfiguration {
public:
    ObstaclePrefabConfiguration() = default;
    ObstaclePrefabConfiguration(Tarnwick::ObstacleType obstacleType,
                                std::vector<ObstacleControllerPrefab> prefabs)
        : obstacleType_(obstacleType), obstacleControllerPrefabs_(std::move(prefabs)) {}

    Tarnwick::ObstacleType ObstacleType() const { return obstacleType_; }
    const std::vector<ObstacleControllerPrefab>& ObstacleControllerPrefabs() const {
        return obstacleControllerPrefabs_;
    }

private:
    Tarnwick::ObstacleType obstacleType_ = Tarnwick::ObstacleType::SPIKE_OBSTACLE;
    std::vector<ObstacleControllerPrefab> obstacleControllerPrefabs_;
};

}  // namespace Tarnwick
