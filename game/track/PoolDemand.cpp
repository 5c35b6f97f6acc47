#include "game/track/PoolDemand.h"

#include <algorithm>
#include <functional>

#include "game/level/PlatformController.h"
#include "game/track/PoolManager.h"

namespace Tarnwick {

namespace {

constexpr double kShortChance = 1e-4;

// The most that `perPlatform` adds up to over any `window` consecutive platforms of the plan.
int MostInWindow(const std::vector<PlatformParams>& plan, int window,
                 const std::function<int(const PlatformParams&)>& perPlatform) {
    int most = 0;
    int sum = 0;
    for (std::size_t i = 0; i < plan.size(); ++i) {
        sum += perPlatform(plan[i]);
        if (i >= static_cast<std::size_t>(window)) {
            sum -= perPlatform(plan[i - window]);
        }
        most = std::max(most, sum);
    }
    return most;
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

}  // namespace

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
