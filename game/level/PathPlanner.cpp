/*
 * Turns the ranges of a level configuration into concrete random draws: one pair of player speeds
 * and one record for each straight platform. Both functions keep no state of their own and only
 * read the configuration, so another call draws afresh. PlanPlatforms works run by run and counts
 * the drawn total down to 0, which ends the plan.
 */
#include "game/level/PathPlanner.h"

#include <algorithm>

#include "engine/core/Random.h"

namespace Tarnwick {

using engine::Random;

PlayerParams PathPlanner::DrawPlayerParams(const LevelConfiguration& config) {
    PlayerParams params;
    params.SetPlayerMovementSpeed(static_cast<float>(
        Random::RandomRange(config.MinPlayerMovementSpeed(), config.MaxPlayerMovementSpeed())));
    params.SetPlayerSteeringSpeed(static_cast<float>(
        Random::RandomRange(config.MinPlayerSteeringSpeed(), config.MaxPlayerSteeringSpeed())));
    return params;
}

std::vector<PlatformParams> PathPlanner::PlanPlatforms(const LevelConfiguration& config) {
    std::vector<PlatformParams> plan;
    int remaining =
        Random::RandomRange(config.MinTotalPlatformAmount(), config.MaxTotalPlatformAmount());
    while (remaining >= 1) {
        int count = 0;
        // A table checked at load has runs of at least 1; the loop only guards the rule.
        while (count < 1) {
            // Cutting to what is left makes the runs add up exactly to the total: with 10
            // platforms and draws of 4, 4 and 4, the runs are 4, 4 and 2.
            count = std::min(remaining, Random::RandomRange(config.MinPlatformAmountPerPath(),
                                                            config.MaxPlatformAmountPerPath()));
        }
        for (int j = 0; j < count; ++j) {
            PlatformParams platform;
            platform.SetEmptyPlatform(plan.empty());
            ItemParams items;
            items.SetMagnetItemFrequency(config.MagnetItemFrequency());
            items.SetShieldItemFrequency(config.ShieldItemFrequency());
            items.SetCoinItemAmount(
                Random::RandomRange(config.MinCoinItemAmount(), config.MaxCoinItemAmount()));
            items.SetPencilItemAmount(
                Random::RandomRange(config.MinPencilItemAmount(), config.MaxPencilItemAmount()));
            platform.SetItemParams(items);
            platform.SetBoosterAmount(
                Random::RandomRange(config.MinBoosterAmount(), config.MaxBoosterAmount()));
            // The boost and detract ranges are passed on undrawn, because PlatformController draws
            // a separate amount for every gate it places.
            platform.SetMinBoostUpAmount(config.MinBoostUpAmount());
            platform.SetMaxBoostUpAmount(config.MaxBoostUpAmount());
            platform.SetDetractorAmount(
                Random::RandomRange(config.MinDetractorAmount(), config.MaxDetractorAmount()));
            platform.SetMinDetractAmount(config.MinDetractAmount());
            platform.SetMaxDetractAmount(config.MaxDetractAmount());
            platform.SetObstacleAmount(
                Random::RandomRange(config.MinObstacleAmount(), config.MaxObstacleAmount()));
            // Counted down before the flag is worked out, so remaining excludes this platform.
            // With a total of 5 in runs of 3 and 2, the third platform is flagged (2 left) and the
            // fifth is not (0 left).
            --remaining;
            // The final platform of the whole plan is followed by the finish, not a corner.
            platform.SetIsLastPlatformOfPath(remaining >= 1 && j == count - 1);
            plan.push_back(platform);
        }
    }
    return plan;
}

}  // namespace Tarnwick
