#pragma once

// The whole game's services and screens in a headless engine (ScreensFixture), with both ad
// networks scripted: initialisation, every ad request and every video's end are settled by the
// test. The level being played is a stand-in that records what ad orchestration asks of it.

#include <string>
#include <vector>

#include "engine/platform/DesktopAdMobSdk.h"
#include "engine/platform/DesktopUnityAdsSdk.h"
#include "game/ads/AdManager.h"
#include "game/ads/AdmobController.h"
#include "game/ads/IngameLevel.h"
#include "game/ads/UnityAdController.h"
#include "tests/game/ui/ScreensFixture.h"

namespace Tarnwick {

class FakeLevel : public IngameLevel {
public:
    IngameState GetIngameState() const override { return state; }
    void SetContinueGame() override { ++continues; }
    void GameOver() override { ++gameOvers; }

    IngameState state = IngameState::Ingame_Playing;
    int continues = 0;
    int gameOvers = 0;
};

class AdsFixture : public ScreensFixture {
protected:
    static engine::SimulatedAdNetwork Scripted(const char* name);

    AdsFixture();
    ~AdsFixture() override;

    // Loads the home scene (the services start) and runs its first frame.
    void StartGame();
    // One frame, after the AdMob SDK's thread has delivered what it owes.
    void Frame(int frames = 1);
    // Both SDKs report their initialisation; both adapters then ask for their ads.
    void InitializeNetworks();
    // Every pending request of both networks fills (or not), and the reports arrive.
    void SettleLoads(bool filled = true);
    // The networks whose full-screen ad is on screen ("ADMOB", "UNITY").
    std::vector<std::string> OnScreen() const;
    // Closes whatever is on screen (see CloseAdOnScreen) and lets the reports arrive.
    void CloseAds(bool watchedToEnd);

    // The services' orchestration is switched off and a new one with these rules takes its
    // place, reported to by both adapters; its Start runs before this returns.
    AdManager& OrchestrationWith(std::vector<InterstitialAdConfiguration> rules,
                                 std::vector<RewardedAdType> rewardedNetworks = {});

    AdManager& Ads() const;
    AdmobController& Admob() const;
    UnityAdController& Unity() const;

    engine::DesktopAdMobSdk admob_;
    engine::DesktopUnityAdsSdk unity_;
    FakeLevel level_;
};

}  // namespace Tarnwick
