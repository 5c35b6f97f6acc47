#pragma once

#include "engine/core/Component.h"
#include "engine/core/FrameTask.h"
#include "engine/core/Math.h"

namespace Tarnwick {

// The coin wallet: the stored balance (TotalCoins, kept in the settings store) and the coins
// collected in the level being played (CollectedCoins, in memory only).
//
// Changes the player is meant to watch are counting tasks: they play the "rewarded" sound
// (increases only), wait `delay` seconds of game time, read the amount, then run it to its new
// value over a fraction of a second with an ease-out curve, writing every intermediate whole
// number. The last write is exactly the end value at any frame rate. Counts that run at the
// same time add up: each writes only its own progress onto the amount as it finds it, so none
// is lost. Nothing is clamped: either amount may go below 0; but neither wraps around, every
// sum is held at the int limits (a stored balance near them, from an edited store, stays
// there). Tasks run on the wallet, so they finish whatever screen asked.
class CoinManager : public engine::Component {
public:
    // Tuning set per object.
    int initialCoins = 0;        // the balance a new player starts with
    int minRewardedCoins = 100;  // free-coins reward, lower bound (included)
    int maxRewardedCoins = 150;  // free-coins reward, upper bound (excluded)

    static constexpr float kIncreaseRunTime = 0.25f;
    static constexpr float kRemoveRunTime = 0.15f;

    // The stored balance; `initialCoins` while nothing is stored.
    int TotalCoins() const;
    // The balance once every count of it under way has finished (a price being paid is gone
    // from it already): what a purchase must be checked against.
    int SettledTotalCoins() const;
    void SetTotalCoins(int amount);

    int CollectedCoins() const { return collectedCoins_; }
    // The collected coins once every count of them under way has finished (a doubling being
    // counted up is in them already): what a claim pays.
    int SettledCollectedCoins() const {
        return engine::SaturatingInt(collectedCoins_ + unpaidCollectedChange_);
    }
    void AddCollectedCoins(int amount) {
        collectedCoins_ = engine::SaturatingAdd(collectedCoins_, amount);
    }
    void SetCollectedCoins(int amount) { collectedCoins_ = amount; }

    // A random free-coins reward in [minRewardedCoins, maxRewardedCoins), rounded down to a
    // multiple of 5.
    int GetRewardedCoins() const;

    void IncreaseTotalCoins(int amount, float delay);
    void IncreaseCollectedCoins(int amount, float delay);
    void RemoveTotalCoins(int amount, float delay);

private:
    enum class Amount { Total, Collected };

    engine::FrameTask CRIncreaseTotalCoins(int amount, float delay);
    engine::FrameTask CRIncreaseCollectedCoins(int amount, float delay);
    engine::FrameTask CRRemoveTotalCoins(int amount, float delay);
    // The shape all three share: `change` is added to the amount read after the wait.
    engine::FrameTask CRCount(Amount which, long long change, float delay, float runTime,
                              bool playRewardedSound);

    int Read(Amount which) const;
    void Write(Amount which, int value);
    // What the counts under way of `which` have still to write.
    long long& Unpaid(Amount which) {
        return which == Amount::Total ? unpaidTotalChange_ : unpaidCollectedChange_;
    }

    int collectedCoins_ = 0;
    // What the balance's and the collected coins' counts under way have still to write; wide
    // enough for any number of them.
    long long unpaidTotalChange_ = 0;
    long long unpaidCollectedChange_ = 0;
};

}  // namespace Tarnwick
