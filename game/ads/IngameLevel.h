#pragma once

#include "game/level/IngameState.h"

namespace Tarnwick {

// What ad orchestration needs of the level being played: its state, and the two ways a
// rewarded revive video ends it (resume after a paid-out video, game over after a refused one).
// The in-game manager of the "Ingame" scene implements it and is the Current one while it
// lives (set when it is created, cleared when it is destroyed); outside a level there is none.
class IngameLevel {
public:
    virtual ~IngameLevel() = default;

    virtual IngameState GetIngameState() const = 0;
    virtual void SetContinueGame() = 0;
    virtual void GameOver() = 0;

    static IngameLevel* Current() { return current_; }
    static void SetCurrent(IngameLevel* level) { current_ = level; }

private:
    static inline IngameLevel* current_ = nullptr;
};

}  // namespace Tarnwick
