#pragma once

#include <string_view>

namespace Tarnwick {

// The stored whole numbers that have a valid range, read into it. A value outside (an edited
// or damaged store) reads as the key's default, which is written back so
// that the store holds a value the game can use, with one log line:
//
//   settings: TARNWICK_SAVED_LEVEL held 0, outside 1 to 2147483647; mended to 1
//
// The balance has no range (it may go below 0), the on/off flags take any value, and the
// selected skin's index is clamped into the roster by its users; those are read as they are.
class StoredNumbers {
public:
    // "TARNWICK_SAVED_LEVEL", 1 to 2147483647; `absent` while nothing is stored.
    static int SavedLevel(int absent = 1);
    // "TARNWICK_SAVED_DAILY_REWARD_CONFIGURATION_INDEX", 0 to `days` (a finished cycle).
    static int DailyRewardIndex(int days);
    // "TARNWICK_IS_CLAIMED_LAST_REWARD", 0 or 1.
    static int ClaimedLastReward();

    // `key` read with `absent` when missing; a stored value outside min...max is mended to
    // `mended` as above.
    static int Read(std::string_view key, int absent, int min, int max, int mended);
};

}  // namespace Tarnwick
