#include "game/track/PoolDemand.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/Clock.h"
#include "game/level/PlatformController.h"
#include "game/player/PlayerController.h"
#include "game/track/EffectManager.h"
#include "game/track/ItemController.h"
#include "game/track/PencilBodyPopper.h"
#include "game/track/PencilBodyScaler.h"
#include "game/track/PoolManager.h"

namespace Tarnwick {

namespace {

constexpr double kShortChance = 1e-4;

// The most that the counts add up to over any `window` consecutive ones.
int MostInWindow(const std::vector<int>& counts, int window) {
    int most = 0;
    int sum = 0;
    for (std::size_t i = 0; i < counts.size(); ++i) {
        sum += counts[i];
        if (i >= static_cast<std::size_t>(window)) {
            sum -= counts[i - window];
        }
        most = std::max(most, sum);
    }
    return most;
}

// The most that `perPlatform` adds up to over any `window` consecutive platforms of the plan.
int MostInWindow(const std::vector<PlatformParams>& plan, int window,
                 const std::function<int(const PlatformParams&)>& perPlatform) {
    std::vector<int> counts;
    counts.reserve(plan.size());
    for (const PlatformParams& platform : plan) {
        counts.push_back(perPlatform(platform));
    }
    return MostInWindow(counts, window);
}

// A corner comes before each platform that starts a new run, left and right in turn from a
// left one (TrackBuilder). Of each kind, as many are made as the live platforms can hold, one
// more platform counted (a corner laid at the edge of the run may still be out); left and right
// alternate in the pool as they do on the path.
void PrepareCorners(PoolManager& pools, const std::vector<PlatformParams>& plan,
                    int livePlatforms) {
    int laid = 0;
    std::vector<int> left(plan.size(), 0);
    std::vector<int> right(plan.size(), 0);
    for (std::size_t i = 0; i < plan.size(); ++i) {
        if (plan[i].IsLastPlatformOfPath()) {
            (laid++ % 2 == 0 ? left : right)[i] = 1;
        }
    }
    const int lefts = MostInWindow(left, livePlatforms + 1);
    const int rights = MostInWindow(right, livePlatforms + 1);
    for (int count = 1; count <= std::max(lefts, rights); ++count) {
        pools.PrepareCornerPlatformControllers(CornerType::LEFT_CORNER, std::min(count, lefts));
        pools.PrepareCornerPlatformControllers(CornerType::RIGHT_CORNER, std::min(count, rights));
    }
}

// The same for an item drawn on each platform with its chance, short of kShortChance.
int LikelyMostInWindow(const std::vector<PlatformParams>& plan, int window,
                       const std::function<double(const ItemParams&)>& chance) {
    int most = 0;
    std::vector<double> chances;
    for (std::size_t end = 1; end <= plan.size(); ++end) {
        chances.clear();
        for (std::size_t i = end > static_cast<std::size_t>(window) ? end - window : 0; i < end;
             ++i) {
            if (!plan[i].IsEmptyPlatform() && plan[i].ItemParams()) {
                chances.push_back(chance(*plan[i].ItemParams()));
            }
        }
        most = std::max(most, PoolDemand::LikelyMost(chances));
    }
    return most;
}

ItemParams ItemsOf(const PlatformParams& platform) {
    return platform.IsEmptyPlatform() ? ItemParams() : platform.ItemParams().value_or(ItemParams());
}

int Capped(int amount, int points) {
    return std::clamp(amount, 0, points);
}

int ObstaclesOn(const PlatformParams& platform) {
    return platform.IsEmptyPlatform()
               ? 0
               : Capped(platform.ObstacleAmount(), PlatformController::kObstaclePointCount);
}

// How many of an effect that lasts `lifeTime` are out at once when one starts every
// `interval`, with a frame's slack at either end.
int AliveAtOnce(float lifeTime, float interval) {
    return static_cast<int>(std::ceil(lifeTime / interval)) + 2;
}

int ItemsOfKind(const PoolManager& pools, ItemType kind) {
    return static_cast<int>(std::count_if(pools.ListItemController().begin(),
                                          pools.ListItemController().end(),
                                          [kind](const engine::Ref<ItemController>& item) {
                                              return item && item->ItemType() == kind;
                                          }));
}

}  // namespace

void PoolDemand::PrepareEffects(EffectManager& effects, const PoolManager& pools) {
    EffectManager::Demand demand;
    demand.coinBursts = ItemsOfKind(pools, ItemType::COIN);
    demand.magnetBursts = ItemsOfKind(pools, ItemType::MAGNET);
    demand.shieldBursts = ItemsOfKind(pools, ItemType::SHIELD);
    demand.faders = static_cast<int>(pools.ListBoosterController().size() +
                                     pools.ListDetractorController().size());
    demand.scalers = AliveAtOnce(PencilBodyScaler::kScaleTime, PlayerController::kAddSegmentTime);
    // A piece is thrown a physics step after it is asked for.
    demand.poppers = AliveAtOnce(
        PencilBodyPopper::kLifeTime + static_cast<float>(engine::Clock::kFixedDeltaTime),
        PlayerController::kRemoveSegmentTime);
    effects.Prepare(demand);
}

int PoolDemand::LikelyMost(std::span<const double> chances) {
    // The chance of each count so far, one event at a time.
    std::vector<double> ofCount{1.0};
    for (double chance : chances) {
        ofCount.push_back(0.0);
        for (std::size_t count = ofCount.size() - 1; count > 0; --count) {
            ofCount[count] = ofCount[count] * (1.0 - chance) + ofCount[count - 1] * chance;
        }
        ofCount[0] *= 1.0 - chance;
    }
    double more = 1.0;
    for (std::size_t count = 0; count < ofCount.size(); ++count) {
        more -= ofCount[count];
        if (more < kShortChance) {
            return static_cast<int>(count);
        }
    }
    return static_cast<int>(chances.size());
}

void PoolDemand::Prepare(PoolManager& pools, const std::vector<PlatformParams>& plan,
                         const std::vector<ObstacleConfiguration>& obstacleKinds,
                         int livePlatforms) {
    constexpr int kItemPoints = PlatformController::kItemPointCount;
    constexpr int kGatePoints = PlatformController::kGatePointCount;
    pools.PreparePlatformControllers(livePlatforms);
    PrepareCorners(pools, plan, livePlatforms);
    pools.PrepareItemControllers(
        ItemType::COIN, MostInWindow(plan, livePlatforms, [](const PlatformParams& platform) {
            return Capped(ItemsOf(platform).CoinItemAmount(), kItemPoints);
        }));
    pools.PrepareItemControllers(
        ItemType::PENCIL, MostInWindow(plan, livePlatforms, [](const PlatformParams& platform) {
            return Capped(ItemsOf(platform).PencilItemAmount(), kItemPoints);
        }));
    pools.PrepareItemControllers(
        ItemType::MAGNET, LikelyMostInWindow(plan, livePlatforms, [](const ItemParams& items) {
            return static_cast<double>(items.MagnetItemFrequency());
        }));
    pools.PrepareItemControllers(
        ItemType::SHIELD, LikelyMostInWindow(plan, livePlatforms, [](const ItemParams& items) {
            return static_cast<double>(items.ShieldItemFrequency());
        }));
    auto boosters = [](const PlatformParams& platform) {
        return platform.IsEmptyPlatform() ? 0 : Capped(platform.BoosterAmount(), kGatePoints);
    };
    pools.PrepareBoosterControllers(MostInWindow(plan, livePlatforms, boosters));
    pools.PrepareDetractorControllers(
        MostInWindow(plan, livePlatforms, [&boosters](const PlatformParams& platform) {
            return platform.IsEmptyPlatform()
                       ? 0
                       : Capped(platform.DetractorAmount(), kGatePoints - boosters(platform));
        }));

    const int obstacles = MostInWindow(plan, livePlatforms, ObstaclesOn);
    float totalWeight = 0.0f;
    for (const ObstacleConfiguration& kind : obstacleKinds) {
        totalWeight += kind.Frequency();
    }
    if (obstacles == 0 || totalWeight <= 0.0f) {
        return;
    }
    // A swinger is never freed during its level, so every swinger placement of the whole plan
    // takes one of its own.
    const int wholePlan = static_cast<int>(plan.size());
    const int allObstacles = MostInWindow(plan, wholePlan, ObstaclesOn);
    std::vector<double> chances;
    for (const ObstacleConfiguration& kind : obstacleKinds) {
        const double kindChance = kind.Frequency() / totalWeight;
        const int draws =
            kind.ObstacleType() == ObstacleType::SWINGER_OBSTACLE ? allObstacles : obstacles;
        pools.PrepareObstacleControllers(kind.ObstacleType(), [&](float share) {
            chances.assign(static_cast<std::size_t>(draws), kindChance * share);
            return LikelyMost(chances);
        });
    }
}

}  // namespace Tarnwick
