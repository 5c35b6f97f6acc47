/*
 * Drives the reward cycle from three stored values: the count of days claimed, the time of the
 * latest claim and a flag for a finished cycle. Recording a claim updates them; asking for the
 * time left compares the claim with the wall clock and may restart the cycle. A caller should ask
 * for the time left, then read the coin amount, and record the claim last, because recording does
 * not check the wait and moves the count on to the next day.
 */
#include "game/services/DailyRewardManager.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/storage/KeyValueStore.h"
#include "game/services/PlayerPrefsKeys.h"
#include "game/services/StoredNumbers.h"

namespace Tarnwick {

namespace {

engine::KeyValueStore& Store() {
    return engine::KeyValueStore::Current();
}

// Writes a missing key and leaves an existing one alone, so progress from an earlier run survives
// the start.
void CreateWhenAbsent(const char* key) {
    if (!Store().HasKey(key)) {
        Store().SetInt(key, 0);
    }
}

}  // namespace

void DailyRewardManager::Start() {
    CreateWhenAbsent(PlayerPrefsKeys::PPK_SAVED_DAILY_REWARD_CONFIGURATION_INDEX);
    CreateWhenAbsent(PlayerPrefsKeys::PPK_IS_CLAIMED_LAST_REWARD);
}

int DailyRewardManager::TimeRemainsTillNextReward() {
    if (!Store().HasKey(PlayerPrefsKeys::PPK_SAVED_DAY_TIME_OF_LATEST_REWARD)) {
        return 0;
    }
    // An unreadable claim time counts as a claim long past, so a finished cycle still restarts.
    int64_t remaining = 0;
    if (const std::optional<engine::LocalDateTime> claimed = LatestClaimTime()) {
        const int64_t elapsed = engine::WallClock::Now().SecondsSince(*claimed);
        // An hour after the claim 82800 seconds are left, and after two days 0. If the clock was
        // set back an hour before the claim, the sum gives 90000 and is held at 86400, so the wait
        // is not longer than a day.
        remaining =
            std::clamp<int64_t>(kSecondsBetweenRewards - elapsed, 0, kSecondsBetweenRewards);
    }
    // RestartCycle clears this flag, so asking again does not raise the event a second time.
    if (remaining == 0 && StoredNumbers::ClaimedLastReward() == 1) {
        RestartCycle();
    }
    return static_cast<int>(remaining);
}

int DailyRewardManager::GetCoinAmountOfCurrentDailyReward() const {
    const int days = static_cast<int>(dailyRewardConfigurations.size());
    int index = StoredNumbers::DailyRewardIndex(days);
    // N (a finished cycle) reads as the first day.
    if (index >= days) {
        index = 0;
    }
    return dailyRewardConfigurations[index].CoinAmount();
}

void DailyRewardManager::HandleClaimedCurrentDailyReward() {
    Store().SetString(PlayerPrefsKeys::PPK_SAVED_DAY_TIME_OF_LATEST_REWARD,
                      FormatClaimTime(engine::WallClock::Now()));
    // In a cycle of seven, claiming the last day takes the count from 6 to 7. That equals the
    // size, so the flag goes up, and the count stays at 7 until the cycle restarts.
    const int claimed = engine::SaturatingAdd(
        StoredNumbers::DailyRewardIndex(static_cast<int>(dailyRewardConfigurations.size())), 1);
    Store().SetInt(PlayerPrefsKeys::PPK_SAVED_DAILY_REWARD_CONFIGURATION_INDEX, claimed);
    if (claimed == static_cast<int>(dailyRewardConfigurations.size())) {
        Store().SetInt(PlayerPrefsKeys::PPK_IS_CLAIMED_LAST_REWARD, 1);
    }
}

std::string DailyRewardManager::FormatClaimTime(const engine::LocalDateTime& time) {
    return std::to_string(time.year) + ":" + std::to_string(time.month) + ":" +
           std::to_string(time.day) + ":" + std::to_string(time.hour) + ":" +
           std::to_string(time.minute) + ":" + std::to_string(time.second);
}

std::optional<engine::LocalDateTime> DailyRewardManager::ParseClaimTime(const std::string& text) {
    int fields[6];
    const char* at = text.data();
    const char* const end = text.data() + text.size();
    for (int i = 0; i < 6; ++i) {
        if (i > 0) {
            if (at == end || *at != ':') {
                return std::nullopt;
            }
            ++at;
        }
        // Fails when no number starts here or when it does not fit an int, so "2024::7" is refused
        // at its second field. Leading spaces are not skipped.
        const auto [next, error] = std::from_chars(at, end, fields[i]);
        if (error != std::errc() || next == at) {
            return std::nullopt;
        }
        at = next;
    }
    const engine::LocalDateTime time{fields[0], fields[1], fields[2],
                                     fields[3], fields[4], fields[5]};
    // Text left over after the sixth number is refused too, as in "2024:3:7:9:5:12x".
    if (at != end || !time.IsValid()) {
        return std::nullopt;
    }
    return time;
}

std::optional<engine::LocalDateTime> DailyRewardManager::LatestClaimTime() {
    const std::string stored =
        Store().GetString(PlayerPrefsKeys::PPK_SAVED_DAY_TIME_OF_LATEST_REWARD);
    std::optional<engine::LocalDateTime> time = ParseClaimTime(stored);
    // Compared with the last text reported, so repeated questions log it once, while a different
    // unreadable text is logged anew.
    if (!time && reportedUnreadableTime_ != stored) {
        engine::LogWarning("daily reward: the stored time of the latest claim \"" + stored +
                           "\" cannot be read; a reward can be claimed now");
        reportedUnreadableTime_ = stored;
    }
    return time;
}

void DailyRewardManager::RestartCycle() {
    Store().SetInt(PlayerPrefsKeys::PPK_IS_CLAIMED_LAST_REWARD, 0);
    Store().SetInt(PlayerPrefsKeys::PPK_SAVED_DAILY_REWARD_CONFIGURATION_INDEX, 0);
    // Raised after both values are reset, so a subscriber that reads them finds the first day. The
    // claim time stays stored, and as its wait is over a claim is allowed at once.
    CycleRestarted.Raise();
}

}  // namespace Tarnwick
