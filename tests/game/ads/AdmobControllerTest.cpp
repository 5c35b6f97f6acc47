#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "tests/game/ads/AdsFixture.h"

namespace Tarnwick {
namespace {

using AdmobControllerTest = AdsFixture;

TEST_F(AdmobControllerTest, BeforeInitialisationNothingIsReadyNothingLoadsAndTheBannerWaits) {
    StartGame();
    EXPECT_TRUE(admob_.PauseOnBackground());
    EXPECT_TRUE(admob_.InitializationPending());
    harness_.StepSeconds(2.0);
    EXPECT_FALSE(Admob().IsInterstitialAdReady());
    EXPECT_FALSE(Admob().IsRewardedAdReady());
    EXPECT_EQ(admob_.LoadRequestCount(), 0);

    // The content's banner belongs to AdMob: it is asked for once the SDK is up.
    InitializeNetworks();
    EXPECT_TRUE(Admob().IsInitializeCompleted());
    EXPECT_EQ(admob_.PendingLoadCount(), 3);  // interstitial, rewarded video, banner
    SettleLoads();
    ASSERT_NE(admob_.Overlay(), nullptr);
    EXPECT_TRUE(admob_.Overlay()->BannerShown());
    EXPECT_TRUE(Admob().IsInterstitialAdReady());
    EXPECT_TRUE(Admob().IsRewardedAdReady());
}

TEST_F(AdmobControllerTest, AVideoClosedBeforeItsRewardReportsNotFinishedAndTheNextStartsClean) {
    StartGame();
    InitializeNetworks();
    SettleLoads();
    level_.state = IngameState::Ingame_Revive;
    Views().OnShowView(ViewType::REVIVE_VIEW);
    // Revive videos asked for through orchestration (which pays only what it asked for), from
    // AdMob alone; the adapter waits the orchestration's 0.25 s before it shows them.
    AdManager& ads = OrchestrationWith({}, {RewardedAdType::ADMOB});
    const auto askForRevive = [&ads] {
        ASSERT_TRUE(ads.IsRewardedVideoAdReady());
        ads.ShowRewardedVideoAd(RewardedVideoReward::REVIVE);
    };

    askForRevive();
    harness_.StepSeconds(0.5);
    ASSERT_EQ(OnScreen(), std::vector<std::string>{"ADMOB"});
    CloseAds(false);
    Frame(2);
    EXPECT_EQ(level_.gameOvers, 1);
    EXPECT_EQ(level_.continues, 0);
    // A fresh video was asked for when the last one closed.
    EXPECT_EQ(admob_.PendingLoadCount(), 1);
    SettleLoads();

    askForRevive();
    harness_.StepSeconds(0.5);
    CloseAds(true);
    Frame(2);
    EXPECT_EQ(level_.continues, 1);
    EXPECT_EQ(level_.gameOvers, 1);
}

TEST_F(AdmobControllerTest, AShowOfAVideoNotLoadedLoadsAFreshOneAndReportsNothing) {
    StartGame();
    InitializeNetworks();
    harness_.StepSeconds(1.0);  // the banner's request goes out too
    level_.state = IngameState::Ingame_Revive;
    Views().OnShowView(ViewType::REVIVE_VIEW);
    const int requests = admob_.LoadRequestCount();
    Admob().ShowRewardedAd(0.25f);
    harness_.StepSeconds(1.0);
    EXPECT_TRUE(OnScreen().empty());
    EXPECT_EQ(admob_.LoadRequestCount(), requests + 1);
    EXPECT_EQ(level_.continues + level_.gameOvers, 0);
}

TEST_F(AdmobControllerTest, TheRewardedDelayIsRealTimeAndTheGameIsPausedWhileTheAdIsUp) {
    StartGame();
    InitializeNetworks();
    SettleLoads();
    engine::Time::SetTimeScale(0.5f);
    Admob().ShowRewardedAd(0.25f);
    harness_.StepSeconds(0.2);
    EXPECT_TRUE(OnScreen().empty());
    harness_.StepSeconds(0.1);
    ASSERT_EQ(OnScreen(), std::vector<std::string>{"ADMOB"});
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_TRUE(harness_.GetEngine().ApplicationPaused());
    CloseAds(false);
    EXPECT_EQ(engine::Time::TimeScale(), 0.5f);
    EXPECT_FALSE(harness_.GetEngine().ApplicationPaused());
}

}  // namespace
}  // namespace Tarnwick
