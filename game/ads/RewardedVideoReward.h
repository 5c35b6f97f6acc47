#pragma once

namespace Tarnwick {

// What a rewarded video was asked for: the button the player pressed decides it, and the
// video pays it once watched, whatever screen is up by then.
enum class RewardedVideoReward : int {
    REVIVE,        // the revive screen's revive button
    DOUBLE_COINS,  // the end-game screen's double-coin button
    FREE_COINS,    // the daily reward screen's free-coins button
};

}  // namespace Tarnwick
