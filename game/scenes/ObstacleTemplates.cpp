#include "game/scenes/ObstacleTemplates.h"

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/track/ObstacleController.h"

namespace Tarnwick {

std::vector<ObstaclePrefabConfiguration> ObstacleTemplates::Configurations() {
    auto mesh = engine::Mesh::Box({0.8f, 0.8f, 0.8f});
    auto material = engine::Material::Lit({0.85f, 0.25f, 0.25f, 1});
    std::vector<ObstaclePrefabConfiguration> configurations;
    for (ObstacleType kind : {ObstacleType::SPIKE_OBSTACLE, ObstacleType::SAW_OBSTACLE,
                              ObstacleType::SPINNER_OBSTACLE, ObstacleType::SWINGER_OBSTACLE}) {
        const std::string id = "Obstacle_" + std::to_string(static_cast<int>(kind));
        engine::Template marker{id, [mesh, material](engine::GameObject& root) {
                                    auto& renderer = root.AddComponent<engine::MeshRenderer>();
                                    renderer.mesh = mesh;
                                    renderer.material = material;
                                    root.AddComponent<ObstacleController>();
                                }};
        configurations.emplace_back(kind,
                                    std::vector<ObstacleControllerPrefab>{{id, std::move(marker)}});
    }
    return configurations;
}

}  // namespace Tarnwick
