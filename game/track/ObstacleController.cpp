/*
 * Gives obstacles their shared behaviour: Update frees one that the living player has passed, and
 * MoveToRandomPositionAcrossPath lets derived kinds shift sideways from where they stand.
 */
#include "game/track/ObstacleController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/level/IngameManager.h"
#include "game/level/PassedTest.h"
#include "game/player/PlayerController.h"

namespace Tarnwick {

void ObstacleController::Update() {
    const PlayerController* player = PlayerController::Instance();
    if (player == nullptr || player->GetPlayerState() != PlayerState::Player_Living) {
        return;
    }
    if (IsPassed(transform().Position(), transform().Forward(), player->RunnerPosition(),
                 kPiecePassedDistance)) {
        gameObject().SetActive(false);
    }
}

void ObstacleController::MoveToRandomPositionAcrossPath(float margin) {
    const IngameManager* manager = IngameManager::Instance();
    if (manager == nullptr) {
        return;
    }
    // A platform 10 wide with a margin of 1 gives 4, so the shift runs from -4 to 4. The margins
    // hold only if the obstacle starts on the platform's centre line.
    const float h = manager->PlatformSize().x * 0.5f - margin;
    const engine::Vec3 placed = transform().Position();
    const engine::Vec3 across = transform().Right() * h;
    transform().SetPosition(
        engine::Lerp(placed - across, placed + across, engine::Random::Value()));
}

}  // namespace Tarnwick
