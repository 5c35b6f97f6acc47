#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/core/Harness.h"
#include "engine/platform/DesktopAdMobSdk.h"
#include "game/ads/AdManager.h"
#include "game/ads/AdmobController.h"
#include "game/ads/IngameLevel.h"

namespace Tarnwick {
namespace {

// A level waiting in the revive offer: every paid-out video revives it.
class WaitingLevel : public IngameLevel {
public:
    IngameState GetIngameState() const override { return IngameState::Ingame_Revive; }
    void SetContinueGame() override { ++continues; }
    void GameOver() override {}
    int continues = 0;
};

// The AdMob adapter over the desktop SDK with its own thread and a fast, unreliable network,
// through many load and show cycles: initialisation, loads, earned rewards and closes are
// reported on the SDK's thread while the main thread runs frames and asks for readiness.
class AdMobThreadTest : public ::testing::Test {
protected:
    static engine::SimulatedAdNetwork FastNetwork() {
        engine::SimulatedAdNetwork network;
        network.name = "AdMob";
        network.initializeSeconds = 0.001;
        network.loadSeconds = 0.001;
        network.fillRate = 0.8;
        network.failureRate = 0.1;
        network.videoSeconds = 0.01f;
        network.seed = 7;
        return network;
    }

    AdMobThreadTest() : sdk_(FastNetwork()) {
        engine::AdMobSdk::SetCurrent(&sdk_);
        IngameLevel::SetCurrent(&level_);
    }
    ~AdMobThreadTest() override {
        harness_.GetEngine().Scenes().UnloadAll();
        IngameLevel::SetCurrent(nullptr);
        engine::AdMobSdk::SetCurrent(nullptr);
    }

    // Runs frames a few milliseconds of real time apart until `done`, or gives up.
    template <class Done>
    bool RunUntil(Done done) {
        for (int frame = 0; frame < 2000; ++frame) {
            if (done()) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
            harness_.Step(1, 0.003);
        }
        return done();
    }

    // Closes the ad on screen and runs frames until the adapter has handled its close report,
    // which it answers by requesting a fresh ad. A player's next press comes after that; a
    // report still on its way would replace the next video after the test had found it ready.
    bool CloseAndAwaitTheNextRequest(bool watchedToEnd) {
        const int requests = sdk_.LoadRequestCount();
        sdk_.CloseAdOnScreen(watchedToEnd);
        return RunUntil([&] { return sdk_.LoadRequestCount() > requests; });
    }

    engine::Harness harness_;
    engine::DesktopAdMobSdk sdk_;
    WaitingLevel level_;
};

TEST_F(AdMobThreadTest, ManyLoadAndShowCyclesReportEveryRewardExactlyOnce) {
    engine::GameObject& root = engine::CreateGameObject("Ads");
    auto& admob = engine::CreateGameObject("AdmobController", &root.transform())
                      .AddComponent<AdmobController>();
    auto& ads = engine::CreateGameObject("AdManager", &root.transform()).AddComponent<AdManager>();
    ads.listRewardedAdType = {RewardedAdType::ADMOB};
    ads.delayTimeWhenShowingRewardedAd = 0.0f;
    ads.admobController = &admob;
    admob.adManager = &ads;
    ASSERT_TRUE(RunUntil([&] { return admob.IsInitializeCompleted(); }));

    constexpr int kCycles = 60;
    int watched = 0;
    for (int cycle = 0; cycle < kCycles; ++cycle) {
        SCOPED_TRACE("cycle " + std::to_string(cycle));
        ASSERT_TRUE(RunUntil([&] { return ads.IsRewardedVideoAdReady(); }));
        ads.ShowRewardedVideoAd(RewardedVideoReward::REVIVE);
        ASSERT_TRUE(RunUntil([&] { return sdk_.Overlay() && sdk_.Overlay()->IsPresenting(); }));
        const bool watchToEnd = cycle % 2 == 0;
        if (watchToEnd) {
            // Let the count-down run out by itself, so the reward is earned on the SDK's thread
            // while frames go on.
            ASSERT_TRUE(RunUntil([&] { return sdk_.Overlay()->CanClose(); }));
            ++watched;
        }
        ASSERT_TRUE(CloseAndAwaitTheNextRequest(watchToEnd));
        ASSERT_TRUE(RunUntil([&] { return level_.continues == watched; }));

        if (admob.IsInterstitialAdReady()) {
            admob.ShowInterstitialAd(0.0f);
            ASSERT_TRUE(RunUntil([&] { return sdk_.Overlay()->IsPresenting(); }));
            ASSERT_TRUE(CloseAndAwaitTheNextRequest(false));
        }
    }
    // A few more frames: no late report pays a skipped video.
    for (int frame = 0; frame < 20; ++frame) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        harness_.Step(1, 0.002);
    }
    EXPECT_EQ(level_.continues, kCycles / 2);
}

}  // namespace
}  // namespace Tarnwick
