// The wallet: counting tasks that ease to their end value and land on it exactly at any frame
// rate, the free-coins draw, and the amounts going below zero.

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <vector>

#include "engine/core/Random.h"
#include "game/services/CoinManager.h"
#include "game/services/PlayerPrefsKeys.h"
#include "tests/game/services/ServicesFixture.h"

namespace Tarnwick {
namespace {

class CoinManagerTest : public ServicesFixture {
protected:
    CoinManagerTest() { StartServices(); }
    CoinManager& Coins() { return *Services().CoinManager(); }

    // Runs one frame per delta and returns the balance after each.
    std::vector<int> TotalsAfterFrames(const std::vector<double>& deltas) {
        std::vector<int> totals;
        for (double delta : deltas) {
            harness_.Step(1, delta);
            totals.push_back(Coins().TotalCoins());
        }
        return totals;
    }
};

TEST_F(CoinManagerTest, CountingLandsExactlyOnTheEndValueAtAnyFrameRate) {
    struct Case {
        const char* name;
        std::vector<double> deltas;
    };
    const Case cases[] = {
        {"steady 60 fps", std::vector<double>(40, 1.0 / 60.0)},
        {"uneven", {0.05, 0.013, 0.2, 0.07, 0.031, 0.11, 0.004, 0.09, 0.16, 0.02, 0.3, 0.05}},
        {"one frame longer than the run", {0.3, 0.3, 0.3, 0.3}},
        {"very slow frames, clamped", {1.0, 1.0, 1.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Coins().SetTotalCoins(1000);
        Coins().IncreaseTotalCoins(333, 0.25f);
        const std::vector<int> totals = TotalsAfterFrames(c.deltas);
        EXPECT_EQ(totals.back(), 1333);
        for (std::size_t i = 1; i < totals.size(); ++i) {
            EXPECT_LE(totals[i - 1], totals[i]) << "frame " << i;
        }
        EXPECT_EQ(store_.GetInt(PlayerPrefsKeys::PPK_TOTAL_COINS), 1333);
    }
}

TEST_F(CoinManagerTest, EachStepEasesOutAndRoundsHalvesToEven) {
    // Started between frames with no delay, the wait ends in the next frame, whose delta is
    // the first step: t = 0.125, p = 0.5, eased 0.75, and 6 * 0.75 = 4.5 rounds to 4. The
    // second step lands on 6, and the task ends without writing again.
    Coins().SetCollectedCoins(0);
    Coins().IncreaseCollectedCoins(6, 0.0f);
    EXPECT_EQ(Coins().CollectedCoins(), 0);
    harness_.Step(1, 0.125);
    EXPECT_EQ(Coins().CollectedCoins(), 4);
    harness_.Step(1, 0.125);
    EXPECT_EQ(Coins().CollectedCoins(), 6);
    Coins().SetCollectedCoins(-1);
    harness_.Step(1, 0.125);
    EXPECT_EQ(Coins().CollectedCoins(), -1);
    // Halves round to the even neighbour upwards too: 10 * 0.75 = 7.5 becomes 8.
    Coins().SetCollectedCoins(0);
    Coins().IncreaseCollectedCoins(10, 0.0f);
    harness_.Step(1, 0.125);
    EXPECT_EQ(Coins().CollectedCoins(), 8);
}

TEST_F(CoinManagerTest, TheStartValueIsReadWhenTheWaitEnds) {
    Coins().SetTotalCoins(50);
    Coins().IncreaseTotalCoins(10, 0.25f);
    harness_.Step(1, 0.1);
    Coins().SetTotalCoins(500);  // changed during the wait
    harness_.StepSeconds(1.0, 0.02);
    EXPECT_EQ(Coins().TotalCoins(), 510);
}

TEST_F(CoinManagerTest, IncreasesPlayTheRewardedSoundAtOnceAndRemovalsPlayNothing) {
    Recorder().Clear();
    Coins().IncreaseTotalCoins(0, 0.25f);
    EXPECT_EQ(OneShots(), std::vector<std::string>{"rewarded"});
    Coins().RemoveTotalCoins(10, 0.15f);
    EXPECT_EQ(OneShots(), std::vector<std::string>{"rewarded"});
}

TEST_F(CoinManagerTest, AnEmptyStoreStartsFromTheInitialCoinsAndRemovalsMayGoNegative) {
    const int initial = Coins().initialCoins;
    Coins().RemoveTotalCoins(initial + 40, 0.15f);
    harness_.StepSeconds(0.5, 1.0 / 30.0);
    EXPECT_EQ(Coins().TotalCoins(), -40);
}

TEST_F(CoinManagerTest, DoublingTheCollectedCoinsThenClaimingThem) {
    Coins().SetTotalCoins(0);
    Coins().SetCollectedCoins(37);
    Coins().IncreaseCollectedCoins(Coins().CollectedCoins(), 0.5f);
    harness_.StepSeconds(1.0);
    EXPECT_EQ(Coins().CollectedCoins(), 74);
    Coins().IncreaseTotalCoins(Coins().CollectedCoins(), 0.25f);
    harness_.StepSeconds(1.0);
    EXPECT_EQ(Coins().TotalCoins(), 74);
}

TEST_F(CoinManagerTest, ATaskReadsWhatAnEarlierTaskLeftWhenItsWaitEnds) {
    Coins().SetTotalCoins(100);
    Coins().IncreaseTotalCoins(50, 0.0f);  // reads 100, ends at 150 after about 0.27 s
    Coins().RemoveTotalCoins(30, 0.3f);    // reads 150 then
    harness_.StepSeconds(1.0, 0.02);
    EXPECT_EQ(Coins().TotalCoins(), 120);
}

// Counts that overlap (an unlock paid while another is still counting off, a reward claimed
// during a payment) all land: the balance ends at the start plus every change, and the settled
// balance tells it from the moment each count is asked for.
TEST_F(CoinManagerTest, OverlappingCountsAllLandAndTheSettledBalanceKnowsTheEndAtOnce) {
    struct Change {
        int amount;  // negative: a removal
        float delay;
        double startAfter;  // seconds after the first
    };
    struct Case {
        const char* name;
        std::vector<Change> changes;
    };
    const Case cases[] = {
        {"two payments, the second mid-count", {{-100, 0.15f, 0.0}, {-200, 0.15f, 0.2}}},
        {"a reward during a payment", {{-300, 0.15f, 0.0}, {75, 0.25f, 0.1}}},
        {"three at once", {{50, 0.0f, 0.0}, {-30, 0.0f, 0.0}, {20, 0.0f, 0.0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Coins().SetTotalCoins(1000);
        int expected = 1000;
        double elapsed = 0.0;
        for (const Change& change : c.changes) {
            harness_.StepSeconds(change.startAfter - elapsed, 1.0 / 60.0);
            elapsed = change.startAfter;
            if (change.amount >= 0) {
                Coins().IncreaseTotalCoins(change.amount, change.delay);
            } else {
                Coins().RemoveTotalCoins(-change.amount, change.delay);
            }
            expected += change.amount;
            EXPECT_EQ(Coins().SettledTotalCoins(), expected);
        }
        harness_.StepSeconds(1.0, 1.0 / 60.0);
        EXPECT_EQ(Coins().TotalCoins(), expected);
        EXPECT_EQ(Coins().SettledTotalCoins(), expected);
        EXPECT_EQ(store_.GetInt(PlayerPrefsKeys::PPK_TOTAL_COINS), expected);
    }
}

TEST_F(CoinManagerTest, RewardedCoinsAreMultiplesOfFiveBelowTheUpperBound) {
    engine::Random::Seed(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        seen.insert(Coins().GetRewardedCoins());
    }
    std::set<int> expected;
    for (int coins = 100; coins < 150; coins += 5) {
        expected.insert(coins);
    }
    EXPECT_EQ(seen, expected);
}

// A balance near the int limits (an edited store) is held there: no count wraps it around.
TEST_F(CoinManagerTest, CountsAreHeldAtTheIntLimits) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    const struct {
        int balance;
        int change;
        int expected;
    } cases[] = {
        {kMax - 10, 2147483647, kMax},
        {kMax, 500, kMax},
        {kMin + 3, -kMax, kMin},
        {kMin, kMin, 0},  // a removal of the most negative amount adds 2^31
        {kMax, -kMax, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.balance);
        Coins().SetTotalCoins(c.balance);
        if (c.change >= 0) {
            Coins().IncreaseTotalCoins(c.change, 0.0f);
        } else if (c.change == kMin) {
            Coins().RemoveTotalCoins(c.change, 0.0f);
        } else {
            Coins().RemoveTotalCoins(-c.change, 0.0f);
        }
        const int settled = Coins().SettledTotalCoins();
        harness_.StepSeconds(1.0, 1.0 / 60.0);
        EXPECT_EQ(Coins().TotalCoins(), c.expected);
        EXPECT_EQ(settled, c.expected);
        EXPECT_EQ(Coins().SettledTotalCoins(), Coins().TotalCoins());
    }
    Coins().SetCollectedCoins(kMax - 1);
    Coins().AddCollectedCoins(5);
    EXPECT_EQ(Coins().CollectedCoins(), kMax);
    Coins().IncreaseCollectedCoins(Coins().CollectedCoins(), 0.0f);  // a doubling
    harness_.StepSeconds(1.0, 1.0 / 60.0);
    EXPECT_EQ(Coins().CollectedCoins(), kMax);
}

}  // namespace
}  // namespace Tarnwick
