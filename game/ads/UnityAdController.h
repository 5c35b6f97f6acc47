#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/FrameTask.h"
#include "engine/platform/BannerPosition.h"
#include "engine/platform/SimulatedAdNetwork.h"
#include "engine/platform/UnityAdsSdk.h"

namespace engine {
class DesktopUnityAdsSdk;
}  // namespace engine

namespace Tarnwick {

class AdManager;

// The Unity Ads adapter: initialises the SDK (again at once after every failure), loads the
// interstitial and rewarded placements, keeps a readiness flag for each from the SDK's reports,
// shows the banner and the two full-screen ads, and reports the end of a rewarded video to ad
// orchestration with whether it was watched to its end. It is the SDK's listener; the SDK
// reports on the main thread, so every report is acted on as it arrives.
//
// After any full-screen ad has finished or failed both flags read false until the next load
// report, and only the placement just used is loaded again.
//
// The SDK is engine::UnityAdsSdk::Current() when one is set; otherwise the adapter makes its
// own desktop SDK from `simulatedNetwork` (simulated with a window, else scripted).
class UnityAdController : public engine::Component,
                          public engine::UnityAdsInitializationListener,
                          public engine::UnityAdsLoadListener,
                          public engine::UnityAdsShowListener {
public:
    // Account settings.
    std::string unityAdGameID;
    std::string bannerAdID = "Android_Banner";
    engine::BannerPosition bannerPosition = engine::BannerPosition::Bottom;
    std::string interstitialAdID = "Android_Interstitial";
    std::string rewardedVideoAdID = "Android_Rewarded";
    bool enableTestMode = false;
    // How the desktop SDK's network behaves, when the adapter makes its own.
    engine::SimulatedAdNetwork simulatedNetwork;
    // Where a closed rewarded video is reported.
    AdManager* adManager = nullptr;

    static constexpr float kBannerRetrySeconds = 5.0f;

    void ShowBanner(float delay);
    void HideBanner();
    bool IsInterstitialAdReady() const { return isInterstitialAdReady; }
    void ShowInterstitialAd(float delay);
    bool IsRewardedAdReady() const { return isRewardedVideoAdReady; }
    void ShowRewardedAd(float delay);

    engine::UnityAdsSdk& Sdk() const { return *sdk_; }
    engine::DesktopUnityAdsSdk* OwnSdk() const { return ownSdk_.get(); }

    UnityAdController();
    ~UnityAdController() override;

    void OnInitializationComplete() override;
    void OnInitializationFailed(engine::UnityAdsInitializationError error,
                                const std::string& message) override;
    void OnUnityAdsAdLoaded(const std::string& placementId) override;
    void OnUnityAdsFailedToLoad(const std::string& placementId, engine::UnityAdsLoadError error,
                                const std::string& message) override;
    void OnUnityAdsShowFailure(const std::string& placementId, engine::UnityAdsShowError error,
                               const std::string& message) override;
    void OnUnityAdsShowStart(const std::string&) override {}
    void OnUnityAdsShowClick(const std::string&) override {}
    void OnUnityAdsShowComplete(const std::string& placementId,
                                engine::UnityAdsShowCompletionState state) override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void LoadBoth();
    engine::FrameTask CRShowBanner(float delay);
    engine::FrameTask CRShowInterstitial(float delay);
    engine::FrameTask CRShowRewardedAd(float delay);

    std::unique_ptr<engine::DesktopUnityAdsSdk> ownSdk_;
    engine::UnityAdsSdk* sdk_ = nullptr;
    bool isInterstitialAdReady = false;
    bool isRewardedVideoAdReady = false;
};

}  // namespace Tarnwick
