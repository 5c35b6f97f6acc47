#pragma once

#include <span>
#include <vector>

#include "game/level/ObstacleConfiguration.h"
#include "game/level/PlatformParams.h"

namespace Tarnwick {

class EffectManager;
class PoolManager;

// What a level may take out of the pools at once, read from its plan, so that the pools can
// make it before the first frame instead of cloning in the middle of the run.
//
// `livePlatforms` straight platforms can be out together, with the corners among them, and
// so can their pieces (a piece goes back before its platform does). Coins, pencils and gates come
// in planned amounts: the most any such run of platforms carries is made. Magnets, shields and the
// obstacle variants are drawn as the platforms are laid: of each, as many as such a run holds short
// of a 1 in 10,000 chance (LikelyMost), swingers over the whole plan since none is freed before the
// level ends; a level that still runs short clones the odd extra one.
class PoolDemand {
public:
    static void Prepare(PoolManager& pools, const std::vector<PlatformParams>& plan,
                        const std::vector<ObstacleConfiguration>& obstacleKinds, int livePlatforms);

    // The effects the prepared pools can call for at once: a burst for each coin, magnet and
    // shield the pools hold, a floating amount for each gate; the growth rings and thrown-off
    // pieces that the pencil's fastest growing and shrinking keeps alive together.
    static void PrepareEffects(EffectManager& effects, const PoolManager& pools);

    // The smallest count that more of these independent events (each with its chance) come to
    // with a chance below 1 in 10,000.
    static int LikelyMost(std::span<const double> chances);
};

}  // namespace Tarnwick
