// The autoplay bot plays twenty seeded levels of the real game (scenes, templates, content,
// screens and scripted ads), and the run keeps the game's invariants: the path is laid without
// gaps, the pools stay within what the built path can hold, the program's objects do not pile
// up from level to level, every level ends completed or failed, and coins only go up.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/level/CornerPlatformController.h"
#include "game/level/IngameManager.h"
#include "game/level/PlatformController.h"
#include "game/player/PlayerController.h"
#include "game/services/CoinManager.h"
#include "game/services/ServicesManager.h"
#include "game/track/BoosterController.h"
#include "game/track/DetractorController.h"
#include "game/track/ObstacleController.h"
#include "game/track/PoolManager.h"
#include "harness/AdViewerBot.h"
#include "harness/AutoplayBot.h"
#include "harness/HeadlessGame.h"
#include "harness/LevelReporter.h"

namespace Tarnwick {

namespace {

constexpr int kLevels = 20;
// A level runs 30 to 60 s of game time; one that needs more than this is stuck.
constexpr float kLongestLevelSeconds = 150.0f;
constexpr int kFrameBudget = kLevels * 10000;
constexpr float kJoinTolerance = 0.01f;

std::string Describe(const engine::Vec3& point) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.3f, %.3f, %.3f)", point.x, point.y, point.z);
    return text;
}

// Follows the pieces of one level's path as they are placed (straights, corners, the finish)
// and checks that each starts where the one before it ended. Pieces placed in the same frame
// are put in path order by following their joins.
class PathWatch {
public:
    std::vector<std::string> faults;
    int joined = 0;    // pieces found in their place
    int finishes = 0;  // finishes placed

    void NewLevel() {
        seen_.clear();
        expected_.reset();
        finished_ = false;
    }

    void Observe(const IngameManager& manager, const PoolManager& pools) {
        std::vector<Piece> placed;
        const float half = manager.PlatformSize().z * 0.5f;
        for (const auto& platform : pools.ListPlatformController()) {
            if (platform && IsNewlyPlaced(platform->gameObject())) {
                const engine::Transform& at = platform->transform();
                placed.push_back({at.Position() - at.Forward() * half,
                                  at.Position() + at.Forward() * half, false});
            }
        }
        for (const auto& corner : pools.ListCornerPlatformController()) {
            if (corner && IsNewlyPlaced(corner->gameObject())) {
                placed.push_back(
                    {corner->transform().Position(), corner->NextPlatformPosition(0.0f), false});
            }
        }
        if (manager.finishPlatformTrans != nullptr && IsNewlyPlaced(*manager.finishPlatformTrans)) {
            const engine::Vec3 start = manager.finishPlatformTrans->transform().Position();
            placed.push_back({start, start, true});
        }
        Chain(placed, manager.CurrentLevel());
    }

private:
    struct Piece {
        engine::Vec3 start;
        engine::Vec3 end;
        bool finish;
    };
    struct Seen {
        bool active = false;
        engine::Vec3 position{0.0f};
    };

    // Active now, and inactive or elsewhere when last looked at.
    bool IsNewlyPlaced(const engine::GameObject& piece) {
        Seen now{piece.ActiveSelf(), piece.transform().Position()};
        Seen& before = seen_[&piece];
        const bool placed =
            now.active && (!before.active || engine::Length(now.position - before.position) > 0);
        before = now;
        return placed;
    }

    void Chain(std::vector<Piece>& placed, int level) {
        if (!placed.empty() && !expected_) {
            expected_ = FirstStart(placed);
        }
        while (!placed.empty()) {
            auto next = std::find_if(placed.begin(), placed.end(), [this](const Piece& piece) {
                return engine::Length(piece.start - *expected_) < kJoinTolerance;
            });
            if (finished_ || next == placed.end()) {
                faults.push_back("level " + std::to_string(level) + ": a piece starts at " +
                                 Describe(placed.front().start) + ", the path ended at " +
                                 Describe(*expected_) + (finished_ ? " (after the finish)" : ""));
                return;
            }
            expected_ = next->end;
            finished_ = next->finish;
            ++joined;
            finishes += next->finish ? 1 : 0;
            placed.erase(next);
        }
    }

    // The start of the piece no other piece leads to.
    static engine::Vec3 FirstStart(const std::vector<Piece>& placed) {
        for (const Piece& piece : placed) {
            const bool joined = std::any_of(placed.begin(), placed.end(), [&](const Piece& other) {
                return engine::Length(other.end - piece.start) < kJoinTolerance;
            });
            if (!joined) {
                return piece.start;
            }
        }
        return placed.front().start;
    }

    std::map<const engine::GameObject*, Seen> seen_;
    std::optional<engine::Vec3> expected_;
    bool finished_ = false;
};

struct PoolSizes {
    int level = 0;
    std::size_t platforms = 0, corners = 0, items = 0, gates = 0, obstacles = 0;
};

// The obstacles are counted in use: the pools make ahead of the level several of each variant,
// more together than one level places.
PoolSizes SizesOf(const PoolManager& pools, int level) {
    const auto& obstacles = pools.ListObstacleController();
    return {level,
            pools.ListPlatformController().size(),
            pools.ListCornerPlatformController().size(),
            pools.ListItemController().size(),
            pools.ListBoosterController().size() + pools.ListDetractorController().size(),
            static_cast<std::size_t>(
                std::count_if(obstacles.begin(), obstacles.end(), [](const auto& obstacle) {
                    return obstacle.Get() && obstacle->gameObject().ActiveSelf();
                }))};
}

CoinManager& Coins() {
    return *ServicesManager::Instance()->CoinManager();
}

}  // namespace

TEST(AutoplayTest, TwentySeededLevelsKeepTheGamesInvariants) {
    HeadlessGame game(1);
    std::vector<LevelResult> results;
    AutoplayBot& bot =
        game.StartAutoplay(kLevels, [&](const LevelResult& result) { results.push_back(result); });

    PathWatch path;
    engine::Ref<IngameManager> level;
    std::vector<std::size_t> persistentObjects;
    int totalCoins = 0;
    int collectedCoins = 0;
    std::vector<std::string> coinFaults;
    std::vector<std::string> poolFaults;
    for (int frame = 0; frame < kFrameBudget && !game.Engine().QuitRequested(); ++frame) {
        const std::size_t levelsBefore = results.size();
        game.Step();
        IngameManager* manager = IngameManager::Instance();
        PoolManager* pools = PoolManager::Instance();
        if (manager != nullptr && manager != level.Get()) {
            level = manager;
            path.NewLevel();
            collectedCoins = 0;
            persistentObjects.push_back(game.Engine().Scenes().PersistentScene().ObjectCount());
        }
        if (manager != nullptr && pools != nullptr) {
            path.Observe(*manager, *pools);
        }
        // The wallet only fills; the level's count only grows while the level is played (it
        // starts from 0 with every level).
        if (Coins().TotalCoins() < totalCoins) {
            coinFaults.push_back("frame " + std::to_string(frame) + ": the wallet went down");
        }
        totalCoins = Coins().TotalCoins();
        if (manager != nullptr && manager->IngameState() == IngameState::Ingame_Playing) {
            if (Coins().CollectedCoins() < collectedCoins) {
                coinFaults.push_back("frame " + std::to_string(frame) +
                                     ": the level's coins went down");
            }
            collectedCoins = Coins().CollectedCoins();
        }
        if (results.size() > levelsBefore && manager != nullptr && pools != nullptr) {
            const PoolSizes sizes = SizesOf(*pools, manager->CurrentLevel());
            // The built path holds the platforms ahead of the pencil and the one it is leaving.
            const std::size_t window = static_cast<std::size_t>(manager->initialPlatformAmount) + 1;
            if (sizes.platforms > window || sizes.corners > window || sizes.items > window * 15 ||
                sizes.gates > window * 7 ||
                sizes.obstacles > window * PlatformController::kObstaclePointCount) {
                poolFaults.push_back("level " + std::to_string(sizes.level) +
                                     " pools: " + std::to_string(sizes.platforms) + " platforms, " +
                                     std::to_string(sizes.corners) + " corners, " +
                                     std::to_string(sizes.items) + " items, " +
                                     std::to_string(sizes.gates) + " gates, " +
                                     std::to_string(sizes.obstacles) + " obstacles");
            }
        }
    }

    ASSERT_EQ(results.size(), static_cast<std::size_t>(kLevels)) << "the run did not finish";
    EXPECT_EQ(bot.Reporter().LevelsEnded(), kLevels);
    EXPECT_THAT(path.faults, ::testing::IsEmpty());
    EXPECT_GT(path.joined, kLevels * 10);
    EXPECT_THAT(coinFaults, ::testing::IsEmpty());
    EXPECT_THAT(poolFaults, ::testing::IsEmpty());
    int completed = 0;
    int finishesReached = 0;
    for (const LevelResult& result : results) {
        SCOPED_TRACE(result.Line());
        EXPECT_LT(result.seconds, kLongestLevelSeconds);
        EXPECT_GE(result.coins, 0);
        if (result.completed) {
            EXPECT_GT(result.body, 0) << "a completed level reached the finish";
        }
        if (result.body > 0) {
            EXPECT_GT(result.rival, 0) << "the rival waits at the finish";
        }
        completed += result.completed ? 1 : 0;
        finishesReached += result.body > 0 ? 1 : 0;
    }
    EXPECT_EQ(path.finishes, finishesReached) << "one finish per level that got there";
    // Once the first levels have brought up every long-lived object (services, views, the ad
    // screens), a new level adds none.
    ASSERT_GE(persistentObjects.size(), static_cast<std::size_t>(kLevels));
    for (std::size_t i = 5; i < persistentObjects.size(); ++i) {
        EXPECT_EQ(persistentObjects[i], persistentObjects[4]) << "level " << i + 1;
    }
    // The bot plays like a decent player: most levels are won.
    EXPECT_GE(completed, kLevels / 2);
}

// On the level's first platform, which the game leaves empty, a detractor stands in the
// pencil's way and a booster off to one side: the bot steers around the one and through the
// other.
TEST(AutoplayTest, SteersThroughABoosterAndAroundADetractor) {
    HeadlessGame game(3);
    game.StartAutoplay(0, nullptr);
    for (int frame = 0;
         frame < 60 && PlayerController::Instance()->GetPlayerState() != PlayerState::Player_Living;
         ++frame) {
        game.Step();
    }
    const engine::Vec3 start = PlayerController::Instance()->transform().Position();
    PoolManager& pools = *PoolManager::Instance();
    DetractorController& detractor = pools.GetDetractorController();
    detractor.transform().SetPosition(start + engine::Vec3{0, 0, 5});
    detractor.gameObject().SetActive(true);
    detractor.OnSetup(2);
    BoosterController& booster = pools.GetBoosterController();
    booster.transform().SetPosition(start + engine::Vec3{-3, 0, 9});
    booster.gameObject().SetActive(true);
    booster.OnSetup(3);

    for (int frame = 0;
         frame < 180 && PlayerController::Instance()->transform().Position().z < start.z + 11.0f;
         ++frame) {
        game.Step();
    }
    ASSERT_GE(PlayerController::Instance()->transform().Position().z, start.z + 11.0f);
    EXPECT_FALSE(booster.gameObject().ActiveSelf()) << "the booster was touched";
    EXPECT_TRUE(detractor.gameObject().ActiveSelf()) << "the detractor was left alone";
}

// A lost level as the bot lives it: the first death brings the revive screen, where it takes
// the video (watched to its end on the ad screen, then closed) and the level goes on; the
// second death ends the level, and on the end-game screen it claims the coins and plays again.
TEST(AutoplayTest, TakesTheReviveVideoThenClaimsTheCoinsAndPlaysAgain) {
    HeadlessGame game(7);
    std::vector<LevelResult> results;
    game.StartAutoplay(0, [&](const LevelResult& result) { results.push_back(result); });
    const auto runFor = [&game](float seconds, const std::function<bool()>& done) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f); ++frame) {
            if (done()) {
                return true;
            }
            game.Step();
        }
        return done();
    };
    // Long enough for the networks to come up and fill their first requests.
    ASSERT_TRUE(runFor(5.0f, [] {
        return PlayerController::Instance()->GetPlayerState() == PlayerState::Player_Living &&
               engine::Time::TimeSinceStart() > 4.0f;
    }));
    engine::Ref<IngameManager> level = IngameManager::Instance();

    PlayerController::Instance()->HandleCollectDetractor(1000);
    int framesOnAdScreen = 0;
    ASSERT_TRUE(runFor(20.0f, [&] {
        framesOnAdScreen += AdViewerBot::PresentingOverlay() != nullptr ? 1 : 0;
        return level->IsRevived() && level->IngameState() == IngameState::Ingame_Playing;
    })) << "the level was not revived";
    EXPECT_GE(framesOnAdScreen, 5 * 60) << "the video is watched to its end";
    EXPECT_TRUE(results.empty());

    // The revived pencil stands still a moment and then regrows its body.
    const float revivedAt = engine::Time::TimeSinceStart();
    runFor(2.0f, [revivedAt] { return engine::Time::TimeSinceStart() > revivedAt + 1.5f; });
    ASSERT_EQ(PlayerController::Instance()->GetPlayerState(), PlayerState::Player_Living);
    const int walletBefore = Coins().TotalCoins();
    PlayerController::Instance()->HandleCollectDetractor(1000);
    ASSERT_TRUE(runFor(10.0f, [&] { return !results.empty(); }));
    EXPECT_FALSE(results[0].completed);
    EXPECT_TRUE(results[0].revived);
    EXPECT_EQ(results[0].body, 0);
    const int collected = results[0].coins;

    ASSERT_TRUE(runFor(20.0f, [&] {
        return IngameManager::Instance() != nullptr && IngameManager::Instance() != level.Get() &&
               IngameManager::Instance()->IngameState() == IngameState::Ingame_Playing;
    })) << "the next level did not start";
    EXPECT_EQ(Coins().TotalCoins(), walletBefore + collected) << "the coins were claimed";
}

}  // namespace Tarnwick
