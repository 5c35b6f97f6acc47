/*
 * Funnels three stored settings through one range check. Each named reader gives Read its key,
 * default, bounds and repair value, and Read writes to the store only when a key is present with a
 * value out of range.
 */
#include "game/services/StoredNumbers.h"

#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "game/services/PlayerPrefsKeys.h"

namespace Tarnwick {

int StoredNumbers::SavedLevel(int absent) {
    return Read(PlayerPrefsKeys::PPK_SAVED_LEVEL, absent, 1, std::numeric_limits<int>::max(), 1);
}

int StoredNumbers::DailyRewardIndex(int days) {
    // The upper bound is inclusive: with `days` at 7, a stored 7 is returned and a stored 8
    // becomes 0.
    return Read(PlayerPrefsKeys::PPK_SAVED_DAILY_REWARD_CONFIGURATION_INDEX, 0, 0, days, 0);
}

int StoredNumbers::ClaimedLastReward() {
    return Read(PlayerPrefsKeys::PPK_IS_CLAIMED_LAST_REWARD, 0, 0, 1, 0);
}

int StoredNumbers::Read(std::string_view key, int absent, int min, int max, int mended) {
    engine::KeyValueStore& store = engine::KeyValueStore::Current();
    const int value = store.GetInt(key, absent);
    // A missing key returns `absent` unchecked and stores nothing.
    if (!store.HasKey(key) || (value >= min && value <= max)) {
        return value;
    }
    store.SetInt(key, mended);
    engine::LogWarning("settings: " + std::string(key) + " held " + std::to_string(value) +
                       ", outside " + std::to_string(min) + " to " + std::to_string(max) +
                       "; mended to " + std::to_string(mended));
    return mended;
}

}  // namespace Tarnwick
