#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "engine/core/Harness.h"
#include "game/level/IngameManager.h"
#include "game/track/EffectManager.h"
#include "game/track/PoolDemand.h"
#include "game/track/PoolManager.h"
#include "harness/AutoplayBot.h"
#include "harness/HeadlessGame.h"
#include "harness/LevelReporter.h"
#include "harness/TestingLevelOption.h"

namespace Tarnwick {
namespace {

TEST(PoolDemandTest, LikelyMostIsTheCountThatIsExceededOnlyOnceInTenThousand) {
    const struct {
        std::vector<double> chances;
        int most;
    } cases[] = {
        {{}, 0},
        {{0.0, 0.0, 0.0}, 0},
        {{1.0, 1.0, 1.0}, 3},
        {{1.0, 0.0, 1.0}, 2},
        {{0.5}, 1},
        // More than 7 of 20 at 1 in 10 happens 4.2 times in 10,000, more than 8 0.6 times.
        {std::vector<double>(20, 0.1), 8},
        // Thirteen heads in a row: 1.2 in 10,000; fourteen: 0.6.
        {std::vector<double>(14, 0.5), 13},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PoolDemand::LikelyMost(c.chances), c.most) << c.chances.size() << " events";
    }
}

// The pool sizes of the platforms, the corners, each kind of piece, then each effect.
std::vector<std::size_t> PoolSizes() {
    const PoolManager& pools = *PoolManager::Instance();
    const EffectManager& effects = *EffectManager::Instance();
    return {pools.ListPlatformController().size(),
            pools.ListCornerPlatformController().size(),
            pools.ListItemController().size(),
            pools.ListBoosterController().size(),
            pools.ListDetractorController().size(),
            pools.ListObstacleController().size(),
            effects.ListCollectCoinItemEffect().size(),
            effects.ListCollectMagnetItemEffect().size(),
            effects.ListCollectShieldItemEffect().size(),
            effects.ListPencilBodyScaler().size(),
            effects.ListPencilBodyPopper().size(),
            effects.ListCanvasGroupFader().size()};
}

// The real game played by the bot: what the level's pools make before its first frame is all
// the pieces and effects it needs, from its start to its end.
TEST(PoolDemandTest, ALevelPlayedToItsEndClonesNoPieceAfterItsStart) {
    for (int level : {1, 6, 10, 20}) {
        HeadlessGame game(static_cast<uint64_t>(level));
        TestingLevelOption option(level);
        game.Engine().AddSystem(option);
        AutoplayBot& bot = game.StartAutoplay(0, nullptr);
        std::vector<std::size_t> atStart;
        for (int frame = 0; frame < 60 * 120 && bot.Reporter().LevelsEnded() == 0; ++frame) {
            game.Step();
            const IngameManager* manager = IngameManager::Instance();
            if (manager == nullptr || PoolManager::Instance() == nullptr ||
                EffectManager::Instance() == nullptr) {
                continue;
            }
            if (atStart.empty()) {
                atStart = PoolSizes();
                EXPECT_GT(atStart[2], 0u) << "level " << level;
            }
            ASSERT_EQ(PoolSizes(), atStart) << "level " << level << ", frame " << frame;
        }
        EXPECT_EQ(bot.Reporter().LevelsEnded(), 1) << "level " << level;
        game.Engine().RemoveSystem(option);
    }
}

}  // namespace
}  // namespace Tarnwick
