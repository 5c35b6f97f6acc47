/*
 * Builds the scripted ad world the ad tests share and drives it by hand. The fixture owns both
 * SDKs and the fake level and registers them as current before a scene loads. Tests then call
 * StartGame, InitializeNetworks and SettleLoads in that order, and each helper runs the frames its
 * reports need to reach the game.
 */
#include "tests/game/ads/AdsFixture.h"

#include "engine/core/GameObject.h"
#include "game/services/ServicesManager.h"

namespace Tarnwick {

engine::SimulatedAdNetwork AdsFixture::Scripted(const char* name) {
    engine::SimulatedAdNetwork network;
    network.name = name;
    network.scripted = true;
    network.videoSeconds = 5.0f;
    return network;
}

AdsFixture::AdsFixture()
    : admob_(Scripted("AdMob")), unity_(Scripted("Unity Ads"), {"Android_Rewarded"}) {
    engine::AdMobSdk::SetCurrent(&admob_);
    engine::UnityAdsSdk::SetCurrent(&unity_);
    IngameLevel::SetCurrent(&level_);
}

AdsFixture::~AdsFixture() {
    // The adapters hold the SDKs: they go first.
    harness_.GetEngine().Scenes().UnloadAll();
    // Members are destroyed after this body, so the registered pointers are cleared while their
    // objects still exist.
    IngameLevel::SetCurrent(nullptr);
    engine::AdMobSdk::SetCurrent(nullptr);
    engine::UnityAdsSdk::SetCurrent(nullptr);
}

void AdsFixture::StartGame() {
    Start("Home");
}

void AdsFixture::Frame(int frames) {
    for (int i = 0; i < frames; ++i) {
        // Waits before each step, so reports from AdMob's thread are in when the frame runs
        // instead of arriving at a random later one.
        admob_.WaitForReports();
        harness_.Step();
    }
}

void AdsFixture::InitializeNetworks() {
    admob_.CompleteInitialization();
    unity_.SettleInitialization(true);
    Frame(2);
}

void AdsFixture::SettleLoads(bool filled) {
    admob_.SettleLoads(filled);
    unity_.SettleLoads(filled);
    Frame(2);
}

std::vector<std::string> AdsFixture::OnScreen() const {
    std::vector<std::string> networks;
    // An overlay can still be null, hence the check. AdMob is listed first whatever came up first,
    // and tests compare against that order.
    if (admob_.Overlay() && admob_.Overlay()->IsPresenting()) {
        networks.push_back("ADMOB");
    }
    if (unity_.Overlay() && unity_.Overlay()->IsPresenting()) {
        networks.push_back("UNITY");
    }
    return networks;
}

void AdsFixture::CloseAds(bool watchedToEnd) {
    admob_.CloseAdOnScreen(watchedToEnd);
    unity_.CloseAdOnScreen(watchedToEnd);
    Frame(2);
}

AdManager& AdsFixture::OrchestrationWith(std::vector<InterstitialAdConfiguration> rules,
                                         std::vector<RewardedAdType> rewardedNetworks) {
    AdManager& services = *ServicesManager::Instance()->AdManager();
    // Otherwise both orchestrations would react to the same state change.
    services.SetEnabled(false);
    auto& ads = engine::CreateGameObject("Test AdManager").AddComponent<AdManager>();
    ads.listInterstitialAdConfiguration = std::move(rules);
    ads.listRewardedAdType = std::move(rewardedNetworks);
    ads.admobController = services.admobController;
    ads.unityAdController = services.unityAdController;
    // The adapters are shared, so their back pointers must move too, or reports would still go to
    // the disabled AdManager. All fields are set before the frame that runs Start.
    services.admobController->adManager = &ads;
    services.unityAdController->adManager = &ads;
    Frame();
    return ads;
}

AdManager& AdsFixture::Ads() const {
    // Still the services' AdManager after OrchestrationWith; use the reference that returns to
    // reach the new one.
    return *ServicesManager::Instance()->AdManager();
}

AdmobController& AdsFixture::Admob() const {
    return *Ads().admobController;
}

UnityAdController& AdsFixture::Unity() const {
    return *Ads().unityAdController;
}

}  // namespace Tarnwick
