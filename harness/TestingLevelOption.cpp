/*
 * Writes the chosen level into the current in-game manager once, remembering which manager already
 * has it.
 */
#include "harness/TestingLevelOption.h"

#include "game/level/IngameManager.h"

namespace Tarnwick {

void TestingLevelOption::BeginFrame() {
    IngameManager* manager = IngameManager::Instance();
    if (manager != nullptr && manager != applied_.Get()) {
        manager->testingLevel = level_;
        applied_ = manager;
    }
}

}  // namespace Tarnwick
