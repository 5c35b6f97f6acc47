#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/core/Object.h"

namespace Tarnwick {

class IngameManager;

// The program's level option: every load of the "Ingame" scene plays `level` as the in-game
// manager's testing level (so the saved level is neither read nor advanced). It joins the
// engine as a system because the systems' BeginFrame runs before the frame's start steps: the
// new manager gets the level after its scene has woken and before its start picks the level.
class TestingLevelOption : public engine::EngineSystem {
public:
    explicit TestingLevelOption(int level) : level_(level) {}

    void BeginFrame() override;

private:
    int level_;
    engine::Ref<IngameManager> applied_;
};

}  // namespace Tarnwick
