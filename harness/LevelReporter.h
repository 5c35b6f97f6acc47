#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/level/IngameState.h"
#include "harness/LevelResult.h"

namespace Tarnwick {

class IngameManager;

// Watches the levels the autoplay bot plays: when a level ends (completed or game over) it
// hands its LevelResult to `onLevelEnded`, and after `levelLimit` levels (when not 0) it asks
// the engine to quit.
class LevelReporter : public engine::Component {
public:
    std::function<void(const LevelResult&)> onLevelEnded;
    int levelLimit = 0;

    int LevelsEnded() const { return levelsEnded_; }

protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    void IngameManager_IngameStateChanged(IngameState state);
    LevelResult Result(const IngameManager& manager, bool completed) const;

    // The level being watched, and the game time it started at.
    engine::Ref<IngameManager> level_;
    float startedAt_ = 0.0f;
    bool ended_ = false;
    int levelsEnded_ = 0;
};

}  // namespace Tarnwick
