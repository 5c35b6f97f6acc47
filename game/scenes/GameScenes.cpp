#include "game/scenes/GameScenes.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

namespace Tarnwick {

void RegisterScenes(engine::SceneManager& scenes) {
    // The menu scene; its screens arrive with the screens framework.
    scenes.Register("Home", [] { engine::CreateGameObject("Home"); });
}

}  // namespace Tarnwick
