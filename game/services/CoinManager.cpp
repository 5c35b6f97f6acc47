#include "game/services/CoinManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/storage/KeyValueStore.h"
#include "game/services/PlayerPrefsKeys.h"
#include "game/services/ServicesManager.h"
#include "game/services/SoundManager.h"
#include "game/ui/EasyType.h"

namespace Tarnwick {

int CoinManager::TotalCoins() const {
    return engine::KeyValueStore::Current().GetInt(PlayerPrefsKeys::PPK_TOTAL_COINS, initialCoins);
}

void CoinManager::SetTotalCoins(int amount) {
    engine::KeyValueStore::Current().SetInt(PlayerPrefsKeys::PPK_TOTAL_COINS, amount);
}

int CoinManager::GetRewardedCoins() const {
    return engine::Random::RandomRange(minRewardedCoins, maxRewardedCoins) / 5 * 5;
}

int CoinManager::SettledTotalCoins() const {
    return engine::SaturatingInt(TotalCoins() + unpaidTotalChange_);
}

void CoinManager::IncreaseTotalCoins(int amount, float delay) {
    // Counted before the task's first step; a task that cannot start changes nothing.
    unpaidTotalChange_ += amount;
    if (StartTask(CRIncreaseTotalCoins(amount, delay)).slot == engine::kNoTask) {
        unpaidTotalChange_ -= amount;
    }
}

void CoinManager::IncreaseCollectedCoins(int amount, float delay) {
    // Counted before the task's first step; a task that cannot start changes nothing.
    unpaidCollectedChange_ += amount;
    if (StartTask(CRIncreaseCollectedCoins(amount, delay)).slot == engine::kNoTask) {
        unpaidCollectedChange_ -= amount;
    }
}

void CoinManager::RemoveTotalCoins(int amount, float delay) {
    // Counted before the task's first step; a task that cannot start changes nothing.
    unpaidTotalChange_ -= amount;
    if (StartTask(CRRemoveTotalCoins(amount, delay)).slot == engine::kNoTask) {
        unpaidTotalChange_ += amount;
    }
}

engine::FrameTask CoinManager::CRIncreaseTotalCoins(int amount, float delay) {
    return CRCount(Amount::Total, amount, delay, kIncreaseRunTime, true);
}

engine::FrameTask CoinManager::CRIncreaseCollectedCoins(int amount, float delay) {
    return CRCount(Amount::Collected, amount, delay, kIncreaseRunTime, true);
}

engine::FrameTask CoinManager::CRRemoveTotalCoins(int amount, float delay) {
    return CRCount(Amount::Total, -static_cast<long long>(amount), delay, kRemoveRunTime, false);
}

engine::FrameTask CoinManager::CRCount(Amount which, long long change, float delay, float runTime,
                                       bool playRewardedSound) {
    if (playRewardedSound) {
        SoundManager& sound = *ServicesManager::Instance()->SoundManager();
        sound.PlaySound(sound.Rewarded());
    }
    co_await engine::WaitSeconds(delay);
    // Wide enough that start + change never overflows; the end is held at the int limits, so
    // every step between start and end is an int.
    const double start = Read(which);
    const double end = std::clamp(start + static_cast<double>(change),
                                  static_cast<double>(std::numeric_limits<int>::min()),
                                  static_cast<double>(std::numeric_limits<int>::max()));
    // What lies beyond the limit is never written.
    Unpaid(which) -= change - static_cast<long long>(end - start);
    int written = static_cast<int>(start);
    float t = 0.0f;
    while (t < runTime) {
        t += engine::Time::DeltaTime();
        const float progress = std::min(t / runTime, 1.0f);
        // Halves go to the even neighbour (the default rounding mode).
        const int step = static_cast<int>(
            std::nearbyint(start + (end - start) * EasyType::EaseOutQuad(progress)));
        // Alone, this writes `step` itself; another count running at the same time has moved
        // the amount too, and only this task's own progress is added to where that left it.
        const long long moved = static_cast<long long>(step) - written;
        Write(which, engine::SaturatingInt(Read(which) + moved));
        Unpaid(which) -= moved;
        written = step;
        co_await engine::NextFrame();
    }
    // The balance is the player's progress: on disk now, not only at the store's next save.
    if (which == Amount::Total) {
        engine::KeyValueStore::Current().Flush();
    }
}

int CoinManager::Read(Amount which) const {
    return which == Amount::Total ? TotalCoins() : collectedCoins_;
}

void CoinManager::Write(Amount which, int value) {
    if (which == Amount::Total) {
        SetTotalCoins(value);
    } else {
        collectedCoins_ = value;
    }
}

}  // namespace Tarnwick
