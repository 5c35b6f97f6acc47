#include "harness/LevelReporter.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "game/level/IngameManager.h"
#include "game/player/EnemyController.h"
#include "game/player/PlayerController.h"
#include "game/services/CoinManager.h"
#include "game/services/ServicesManager.h"

namespace Tarnwick {

void LevelReporter::OnEnable() {
    IngameStateChanged.Subscribe(this, &LevelReporter::IngameManager_IngameStateChanged);
}

void LevelReporter::OnDisable() {
    IngameStateChanged.Unsubscribe(this, &LevelReporter::IngameManager_IngameStateChanged);
}

// A new level starts with a new in-game manager (a new load of the scene).
void LevelReporter::Update() {
    IngameManager* manager = IngameManager::Instance();
    if (manager != nullptr && manager != level_.Get()) {
        level_ = manager;
        startedAt_ = engine::Time::TimeSinceStart();
        ended_ = false;
    }
}

void LevelReporter::IngameManager_IngameStateChanged(IngameState state) {
    const bool completed = state == IngameState::Ingame_CompleteLevel;
    IngameManager* manager = IngameManager::Instance();
    if ((!completed && state != IngameState::Ingame_GameOver) || manager == nullptr || ended_) {
        return;
    }
    ended_ = true;
    ++levelsEnded_;
    if (onLevelEnded) {
        onLevelEnded(Result(*manager, completed));
    }
    if (levelLimit > 0 && levelsEnded_ >= levelLimit) {
        engine::Engine::Get().Quit();
    }
}

LevelResult LevelReporter::Result(const IngameManager& manager, bool completed) const {
    LevelResult result;
    result.level = manager.CurrentLevel();
    result.completed = completed;
    ServicesManager* services = ServicesManager::Instance();
    if (services != nullptr && services->CoinManager() != nullptr) {
        result.coins = services->CoinManager()->CollectedCoins();
    }
    // The rival stands waiting at the end of the path from the moment it is placed; it races,
    // and its length counts, only once the pencil has reached the finish.
    if (const PlayerController* player = PlayerController::Instance();
        player != nullptr && player->IsReachedFinishLine()) {
        result.body = player->BodyAtFinish();
        if (player->enemyController != nullptr) {
            result.rival = player->enemyController->Length();
        }
    }
    result.revived = manager.IsRevived();
    result.seconds = engine::Time::TimeSinceStart() - startedAt_;
    return result;
}

}  // namespace Tarnwick
