/*
 * Runs the game's Unity ad controller against a fake ad service, `unity_`, whose initialisation
 * and loads the tests settle by hand. A test starts the game, lets those requests succeed or fail,
 * runs frames so that the controller can react, then reads the readiness flags and the requests
 * made. The cases cover retries, reloads after an ad, both endings of a rewarded video and the
 * banner timer.
 */
#include <gtest/gtest.h>

#include "tests/game/ads/AdsFixture.h"

namespace Tarnwick {
namespace {

using UnityAdControllerTest = AdsFixture;

TEST_F(UnityAdControllerTest, InitialisesWithTheAccountSettingsAndRetriesEveryFailure) {
    StartGame();
    EXPECT_EQ(unity_.GameId(), Unity().unityAdGameID);
    EXPECT_EQ(unity_.TestMode(), Unity().enableTestMode);
    // StartGame has already made the first request, so the count stays one ahead of the failures:
    // the first failure gives 2, the fourth gives 5.
    for (int attempt = 1; attempt <= 4; ++attempt) {
        ASSERT_TRUE(unity_.InitializationPending());
        unity_.SettleInitialization(false);
        Frame();
        EXPECT_EQ(unity_.InitializeCount(), attempt + 1);
        EXPECT_FALSE(Unity().IsInterstitialAdReady());
        EXPECT_FALSE(Unity().IsRewardedAdReady());
    }
    EXPECT_TRUE(unity_.LoadRequests().empty());
    unity_.SettleInitialization(true);
    Frame();
    EXPECT_EQ(unity_.LoadRequests(),
              (std::vector<std::string>{"Android_Interstitial", "Android_Rewarded"}));
}

TEST_F(UnityAdControllerTest, AfterAnInterstitialBothFlagsReadFalseAndTheCheckFallsToAdMob) {
    StartGame();
    InitializeNetworks();
    SettleLoads();
    ASSERT_TRUE(Unity().IsRewardedAdReady());
    Unity().ShowInterstitialAd(0.0f);
    Frame(2);
    CloseAds(false);
    EXPECT_FALSE(Unity().IsInterstitialAdReady());
    EXPECT_FALSE(Unity().IsRewardedAdReady());
    // Only the interstitial is loaded again.
    EXPECT_EQ(unity_.LoadRequests().back(), "Android_Interstitial");
    EXPECT_EQ(unity_.PendingLoadCount(), 1);

    // UNITY stands first in the order and its rewarded video was ready before the interstitial, so
    // getting ADMOB shows that the false flag alone makes orchestration move on.
    AdManager& ads = OrchestrationWith({}, {RewardedAdType::UNITY, RewardedAdType::ADMOB});
    ASSERT_TRUE(ads.IsRewardedVideoAdReady());
    EXPECT_EQ(ads.ReadyAdType(), RewardedAdType::ADMOB);
}

TEST_F(UnityAdControllerTest, LoadsThatKeepFailingAreRetriedWithoutMultiplying) {
    StartGame();
    InitializeNetworks();
    for (int round = 0; round < 5; ++round) {
        // One pending load per placement. If a failure started more than one retry, this count
        // would pass 2 in a later round.
        ASSERT_EQ(unity_.PendingLoadCount(), 2) << "round " << round;
        unity_.SettleLoads(false);
        Frame();
        EXPECT_FALSE(Unity().IsInterstitialAdReady());
        EXPECT_FALSE(Unity().IsRewardedAdReady());
    }
    unity_.SettleLoads(true);
    Frame();
    EXPECT_TRUE(Unity().IsInterstitialAdReady());
    EXPECT_TRUE(Unity().IsRewardedAdReady());
}

struct CompletionCase {
    const char* name;
    bool watchedToEnd;
    int continues;
    int gameOvers;
};

TEST_F(UnityAdControllerTest, ARewardedVideoSkippedBeforeItsEndIsNotFinished) {
    StartGame();
    InitializeNetworks();
    SettleLoads();
    level_.state = IngameState::Ingame_Revive;
    Views().OnShowView(ViewType::REVIVE_VIEW);
    // Revive videos asked for through orchestration (which pays only what it asked for), from
    // Unity Ads alone and shown at once.
    AdManager& ads = OrchestrationWith({}, {RewardedAdType::UNITY});
    ads.delayTimeWhenShowingRewardedAd = 0.0f;
    // The skipped case runs first, so the watched one also shows that a video can be loaded and
    // shown again after a skip.
    const CompletionCase cases[] = {{"skipped", false, 0, 1}, {"watched", true, 1, 0}};
    for (const CompletionCase& test : cases) {
        SCOPED_TRACE(test.name);
        level_.continues = level_.gameOvers = 0;
        ASSERT_TRUE(Unity().IsRewardedAdReady());
        ASSERT_TRUE(ads.IsRewardedVideoAdReady());
        ads.ShowRewardedVideoAd(RewardedVideoReward::REVIVE);
        Frame(2);
        ASSERT_EQ(OnScreen(), std::vector<std::string>{"UNITY"});
        CloseAds(test.watchedToEnd);
        EXPECT_EQ(level_.continues, test.continues);
        EXPECT_EQ(level_.gameOvers, test.gameOvers);
        EXPECT_EQ(unity_.LoadRequests().back(), "Android_Rewarded");
        SettleLoads();
    }
}

TEST_F(UnityAdControllerTest, AShowThatFailsReloadsThatPlacementAndReportsNothing) {
    StartGame();
    InitializeNetworks();
    level_.state = IngameState::Ingame_Revive;
    Views().OnShowView(ViewType::REVIVE_VIEW);
    // The loads were never settled, so the rewarded placement has nothing to show and this call
    // fails.
    Unity().ShowRewardedAd(0.0f);
    Frame(3);
    EXPECT_TRUE(OnScreen().empty());
    EXPECT_EQ(unity_.LoadRequests().back(), "Android_Rewarded");
    EXPECT_EQ(level_.continues + level_.gameOvers, 0);
}

TEST_F(UnityAdControllerTest, ABannerThatNeverLoadsIsAskedForEveryFiveSeconds) {
    StartGame();
    InitializeNetworks();
    UnityAdController& unity = Unity();
    unity.ShowBanner(0.5f);
    // Each pair is a time and the requests made by then. The 0.5 s delay is followed by a full 5 s
    // wait, so requests fall at about 5.5, 10.5 and 15.5 s.
    const double checks[][2] = {{5.3, 0}, {5.6, 1}, {10.6, 2}, {15.6, 3}};
    double elapsed = 0.0;
    for (const auto& [at, requests] : checks) {
        // StepSeconds returns the frames it ran; adding up the time really simulated keeps frame
        // rounding from building up between checks.
        elapsed += harness_.StepSeconds(at - elapsed) * engine::Harness::kDefaultDeltaTime;
        EXPECT_EQ(unity_.BannerLoadRequestCount(), requests) << "after " << at << " s";
        unity_.SettleBannerLoads(false);
    }
    // Once one loads, it is shown at its position and no more are asked for.
    harness_.StepSeconds(5.0);
    unity_.SettleBannerLoads(true);
    harness_.StepSeconds(6.0);
    EXPECT_EQ(unity_.BannerLoadRequestCount(), 4);
    ASSERT_NE(unity_.Overlay(), nullptr);
    EXPECT_TRUE(unity_.Overlay()->BannerShown());
}

}  // namespace
}  // namespace Tarnwick
