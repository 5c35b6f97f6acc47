#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/render/HeadlessRenderBackend.h"
#include "game/level/IngameManager.h"
#include "harness/AutoplayBot.h"
#include "harness/HeadlessGame.h"
#include "harness/LevelReporter.h"
#include "harness/TestingLevelOption.h"

namespace Tarnwick {

namespace {

// The bot plays a level through, from the first platforms to the finish and the end screen;
// no frame on the way may take more than a hundred draw calls. Every clone of a piece shares
// its template's meshes and materials, and a piece's parts are merged, so the count follows
// the kinds of pieces in view, not their number or their parts. The levels are the busiest the
// content has: many gates and obstacle kinds at once near the finish.
TEST(LevelDrawCallsTest, EveryFrameOfABusyLevelStaysWithinAHundredDrawCalls) {
    for (int level : {10, 25}) {
        auto backend = std::make_unique<engine::HeadlessRenderBackend>();
        const engine::HeadlessRenderBackend& recorder = *backend;
        HeadlessGame game(1, std::move(backend));
        TestingLevelOption option(level);
        game.Engine().AddSystem(option);
        AutoplayBot& bot = game.StartAutoplay(1, nullptr);
        int most = 0;
        int inLevel = 0;
        for (int frame = 0; frame < 60 * 120 && bot.Reporter().LevelsEnded() < 1; ++frame) {
            game.Step();
            if (IngameManager::Instance() != nullptr) {
                most = std::max(most, recorder.DrawCalls());
                ++inLevel;
            }
        }
        game.Engine().RemoveSystem(option);
        EXPECT_EQ(bot.Reporter().LevelsEnded(), 1) << "level " << level;
        EXPECT_GT(inLevel, 600) << "level " << level;
        EXPECT_LE(most, 100) << "level " << level;
        EXPECT_GT(most, 20) << "level " << level << ": the scene was drawn";
    }
}

}  // namespace

}  // namespace Tarnwick
