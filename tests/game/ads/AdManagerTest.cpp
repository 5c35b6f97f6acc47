/*
 * Tests ad orchestration from a state change or a video request through to what appears on screen
 * and what the player is paid. Interstitial tests raise state changes against a replacement
 * AdManager with its own rules; reward tests mostly use the services' own one and read the results
 * from the fake level and the coin counts. Showing an ad uses it up, so loads have to be settled
 * again before the next one can be shown.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/services/CoinManager.h"
#include "game/services/ServicesManager.h"
#include "tests/game/ads/AdsFixture.h"

namespace Tarnwick {
namespace {

using engine::Harness;
using Networks = std::vector<std::string>;

class AdManagerTest : public AdsFixture {
protected:
    // The order is fixed: the services must exist before the networks report in, and the adapters
    // ask for ads only after that. Each test therefore starts with both networks loaded.
    void SetUp() override {
        StartGame();
        InitializeNetworks();
        SettleLoads();
    }

    // Enters `state` and returns the networks that put an interstitial up for it; each ad is
    // closed and its network loads and fills again.
    Networks Enter(IngameState state) {
        // Raises the event directly and leaves the level's own state alone; the two frames give
        // the ad time to come up.
        IngameStateChanged.Raise(state);
        Frame(2);
        Networks shown = OnScreen();
        if (!shown.empty()) {
            CloseAds(false);
            SettleLoads();
        }
        return shown;
    }

    // Looked up through the services on each call, so it works only once StartGame has run.
    CoinManager& Coins() { return *ServicesManager::Instance()->CoinManager(); }
};

// One rule's amount and the entries, out of six, on which it should show an ad.
struct RuleCase {
    int amount;
    std::vector<int> firingEntries;  // 1-based entries into the state that show an ad
};

TEST_F(AdManagerTest, ARuleFiresOnEveryNthEntryAndAnAmountOfZeroNever) {
    const RuleCase cases[] = {{1, {1, 2, 3, 4, 5, 6}}, {3, {3, 6}}, {0, {}}};
    for (const RuleCase& rule : cases) {
        SCOPED_TRACE("amount " + std::to_string(rule.amount));
        // A rule's count starts at its amount, drops by one per entry, and at zero the rule fires
        // and the count starts over. Amount 3 goes 2, 1, fire, 2, 1, fire, hence entries 3 and 6.
        AdManager& ads = OrchestrationWith(
            {{IngameState::Ingame_CompleteLevel, rule.amount, 0.0f, {InterstitialAdType::UNITY}}});
        std::vector<int> fired;
        for (int entry = 1; entry <= 6; ++entry) {
            if (!Enter(IngameState::Ingame_CompleteLevel).empty()) {
                fired.push_back(entry);
            }
            // Other states are not counted.
            EXPECT_TRUE(Enter(IngameState::Ingame_Playing).empty());
        }
        EXPECT_EQ(fired, rule.firingEntries);
        // From zero the first entry already takes the count to -1, so it never lands on zero again
        // and stands at -6 after six entries.
        if (rule.amount == 0) {
            EXPECT_EQ(ads.ListIngameStateNumber(), std::vector<int>{-6});
        }
        // OrchestrationWith switches off only the services' AdManager, so this one must be stopped
        // here or its rule would also fire during the next case.
        ads.SetEnabled(false);
    }
}

TEST_F(AdManagerTest, TwoRulesOnOneStateBothFireOnTheSixthEntryEachWithItsOwnNetwork) {
    OrchestrationWith({{IngameState::Ingame_GameOver, 2, 0.0f, {InterstitialAdType::UNITY}},
                       {IngameState::Ingame_GameOver, 3, 0.0f, {InterstitialAdType::ADMOB}}});
    std::vector<Networks> shown;
    for (int entry = 1; entry <= 6; ++entry) {
        shown.push_back(Enter(IngameState::Ingame_GameOver));
    }
    // The rule of 2 fires on entries 2, 4 and 6, the rule of 3 on 3 and 6. "ADMOB" stands first on
    // the sixth because OnScreen lists it first, whatever order the ads came up in.
    const std::vector<Networks> expected = {{},        {"UNITY"}, {"ADMOB"},
                                            {"UNITY"}, {},        {"ADMOB", "UNITY"}};
    EXPECT_EQ(shown, expected);
}

TEST_F(AdManagerTest, ADueInterstitialWithNoReadyNetworkIsSkippedAndTheCountStartsOver) {
    AdManager& ads = OrchestrationWith({{IngameState::Ingame_CompleteLevel,
                                         2,
                                         0.0f,
                                         {InterstitialAdType::UNITY, InterstitialAdType::ADMOB}}});
    // Both interstitials are used up, and their reloads come back empty.
    Unity().ShowInterstitialAd(0.0f);
    Admob().ShowInterstitialAd(0.0f);
    Frame(2);
    ASSERT_EQ(OnScreen(), (Networks{"ADMOB", "UNITY"}));
    CloseAds(false);
    SettleLoads(false);
    // Only Unity is asked: the same question put to AdMob would send a request and upset the count
    // taken next.
    ASSERT_FALSE(Unity().IsInterstitialAdReady());
    const int admobRequests = admob_.LoadRequestCount();

    // With an amount of 2 the first entry only lowers the count to 1. The second is due, finds
    // neither network ready, and puts the count back to 2 rather than trying again on the next
    // entry.
    EXPECT_TRUE(Enter(IngameState::Ingame_CompleteLevel).empty());
    EXPECT_EQ(ads.ListIngameStateNumber(), std::vector<int>{1});
    EXPECT_TRUE(Enter(IngameState::Ingame_CompleteLevel).empty());
    EXPECT_EQ(ads.ListIngameStateNumber(), std::vector<int>{2});
    // Asking AdMob whether it was ready started a fresh request.
    EXPECT_EQ(admob_.LoadRequestCount(), admobRequests + 1);
}

// Both adapters hold a loaded video, so the refusal comes from the empty list alone.
TEST_F(AdManagerTest, WithNoRewardedNetworkListedNoVideoIsEverReady) {
    AdManager& ads = OrchestrationWith({}, {});
    ASSERT_TRUE(Unity().IsRewardedAdReady());
    ASSERT_TRUE(Admob().IsRewardedAdReady());
    EXPECT_FALSE(ads.IsRewardedVideoAdReady());
}

TEST_F(AdManagerTest, AShowWithoutAReadinessCheckUsesUnityAdsAtTheStartOfARun) {
    AdManager& ads = OrchestrationWith({}, {RewardedAdType::ADMOB, RewardedAdType::UNITY});
    // UNITY is the starting value although the list names ADMOB first; the list has no say until a
    // readiness check runs.
    EXPECT_EQ(ads.ReadyAdType(), RewardedAdType::UNITY);
    ads.ShowRewardedVideoAd(RewardedVideoReward::FREE_COINS);
    harness_.StepSeconds(0.5);
    EXPECT_EQ(OnScreen(), Networks{"UNITY"});
    CloseAds(true);
    // A check picks the first ready network of the list, and the next show uses it.
    SettleLoads();
    ASSERT_TRUE(ads.IsRewardedVideoAdReady());
    EXPECT_EQ(ads.ReadyAdType(), RewardedAdType::ADMOB);
    ads.ShowRewardedVideoAd(RewardedVideoReward::FREE_COINS);
    harness_.StepSeconds(0.5);
    // StepSeconds steps the harness without Frame's wait for AdMob's thread, so its reports are
    // awaited here before looking at the screen.
    admob_.WaitForReports();
    EXPECT_EQ(OnScreen(), Networks{"ADMOB"});
}

// One video request: what it is for, the view and level state it closes over, how it ends, and how
// many continues and game overs the level should record.
struct RewardCase {
    const char* name;
    RewardedVideoReward reward;
    ViewType view;
    IngameState state;
    bool watchedToEnd;
    int continues;
    int gameOvers;
};

// What a video does to the level follows from what it was asked for and whether the offer
// still waits, not from the screen it closes over.
TEST_F(AdManagerTest, AReviveVideoRevivesOnlyAWaitingOfferAndEndsItWhenClosedEarly) {
    // Only a REVIVE request with the level still in Ingame_Revive touches the level: watched gives
    // one continue, skipped gives one game over. The other rows expect zero of both.
    const RewardCase cases[] = {
        {"revive watched on the revive screen", RewardedVideoReward::REVIVE, ViewType::REVIVE_VIEW,
         IngameState::Ingame_Revive, true, 1, 0},
        {"revive skipped on the revive screen", RewardedVideoReward::REVIVE, ViewType::REVIVE_VIEW,
         IngameState::Ingame_Revive, false, 0, 1},
        {"revive watched after the offer ended", RewardedVideoReward::REVIVE,
         ViewType::ENDGAME_VIEW, IngameState::Ingame_GameOver, true, 0, 0},
        {"revive skipped after the offer ended", RewardedVideoReward::REVIVE,
         ViewType::ENDGAME_VIEW, IngameState::Ingame_GameOver, false, 0, 0},
        {"doubling skipped on the end-game screen", RewardedVideoReward::DOUBLE_COINS,
         ViewType::ENDGAME_VIEW, IngameState::Ingame_GameOver, false, 0, 0},
        {"doubling skipped, the level still in revive", RewardedVideoReward::DOUBLE_COINS,
         ViewType::ENDGAME_VIEW, IngameState::Ingame_Revive, false, 0, 0},
    };
    for (const RewardCase& test : cases) {
        SCOPED_TRACE(test.name);
        // Assigned in place, so the counters restart while the pointer registered as the current
        // level stays valid.
        level_ = FakeLevel();
        level_.state = test.state;
        Coins().SetCollectedCoins(37);
        Views().OnShowView(test.view);
        ASSERT_TRUE(Ads().IsRewardedVideoAdReady());
        Ads().ShowRewardedVideoAd(test.reward);
        harness_.StepSeconds(0.5);
        ASSERT_FALSE(OnScreen().empty());
        CloseAds(test.watchedToEnd);
        harness_.StepSeconds(1.0);
        EXPECT_EQ(level_.continues, test.continues);
        EXPECT_EQ(level_.gameOvers, test.gameOvers);
        EXPECT_EQ(Coins().CollectedCoins(), 37) << "a revive is never paid as a doubling";
        // The video just shown is used up; without a refill the next case would fail its readiness
        // check.
        SettleLoads();
    }
}

TEST_F(AdManagerTest, AWatchedVideoPaysWhatItWasAskedForWhateverScreenItClosesOver) {
    level_.state = IngameState::Ingame_GameOver;
    Coins().SetCollectedCoins(37);
    Views().OnShowView(ViewType::ENDGAME_VIEW);
    ASSERT_TRUE(Ads().IsRewardedVideoAdReady());
    Ads().ShowRewardedVideoAd(RewardedVideoReward::DOUBLE_COINS);
    harness_.StepSeconds(0.5);
    CloseAds(true);
    harness_.StepSeconds(1.5);
    // The 37 collected coins are doubled: 37 + 37 = 74.
    EXPECT_EQ(Coins().CollectedCoins(), 74);
    EXPECT_EQ(level_.continues, 0);

    // Free coins asked for on the daily reward screen, closing over the home screen.
    SettleLoads();
    const int before = Coins().TotalCoins();
    Views().OnShowView(ViewType::DAILY_REWARD_VIEW);
    ASSERT_TRUE(Ads().IsRewardedVideoAdReady());
    Ads().ShowRewardedVideoAd(RewardedVideoReward::FREE_COINS);
    // The view changes after the request but before the video is up, so a payment chosen by the
    // current screen would go wrong here.
    Views().OnShowView(ViewType::HOME_VIEW);
    harness_.StepSeconds(0.5);
    CloseAds(true);
    harness_.StepSeconds(1.5);
    const int paid = Coins().TotalCoins() - before;
    // The prize is a multiple of 5 from 100 to 145, so the test checks its range and step, not one
    // exact sum. It goes to the total and leaves the collected coins at 74.
    EXPECT_GE(paid, 100);
    EXPECT_LE(paid, 145);
    EXPECT_EQ(paid % 5, 0);
    EXPECT_EQ(Coins().CollectedCoins(), 74);

    // Each request pays once: a second report without a new request pays nothing.
    const int afterFreeCoins = Coins().TotalCoins();
    // Calls the report on the orchestration itself, with no video behind it, then waits as long as
    // the paid cases did so that a late payment would show.
    Ads().OnRewardedVideoClosed(true);
    harness_.StepSeconds(1.5);
    EXPECT_EQ(Coins().TotalCoins(), afterFreeCoins);
    EXPECT_EQ(Coins().CollectedCoins(), 74);
}

}  // namespace
}  // namespace Tarnwick
