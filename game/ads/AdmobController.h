#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/FrameTask.h"
#include "engine/platform/AdMobAd.h"
#include "engine/platform/BannerPosition.h"
#include "engine/platform/SimulatedAdNetwork.h"

namespace engine {
class AdMobSdk;
class DesktopAdMobSdk;
}  // namespace engine

namespace Tarnwick {

class AdManager;

// The AdMob adapter: initialises the SDK, keeps one interstitial and one rewarded video
// loaded (each reloaded after it has been shown), shows the banner, and reports a closed
// rewarded video to ad orchestration with whether its reward was earned.
//
// The SDK reports on its own thread. Initialisation and the closing of either ad are handed to
// the main thread with the SDK's ExecuteInUpdate and acted on at the next frame; the earned
// reward only sets an atomic flag, which the closing report (always after it) reads on the main
// thread. Nothing else is touched off the main thread.
//
// The SDK is engine::AdMobSdk::Current() when one is set (tests, scripted runs); otherwise the
// adapter makes its own desktop SDK from `simulatedNetwork`, simulated when the program shows a
// window, else scripted (it then loads nothing unless a script settles its requests).
class AdmobController : public engine::Component {
public:
    // Account settings.
    std::string androidBannerID;
    engine::BannerPosition bannerPosition = engine::BannerPosition::Bottom;
    std::string androidInterstitialAdID;
    std::string androidRewardedAdID;
    // How the desktop SDK's network behaves, when the adapter makes its own.
    engine::SimulatedAdNetwork simulatedNetwork;
    // Where a closed rewarded video is reported.
    AdManager* adManager = nullptr;

    void ShowBannerAd(float delay);
    void HideBanner();
    // False before initialisation; true when the interstitial has loaded; otherwise starts a
    // fresh load and returns false.
    bool IsInterstitialAdReady();
    void ShowInterstitialAd(float delay);
    // The same for the rewarded video.
    bool IsRewardedAdReady();
    // Waits `delay` seconds of real time, then shows the rewarded video if it has loaded, else
    // loads a fresh one (and reports nothing).
    void ShowRewardedAd(float delay);

    bool IsInitializeCompleted() const { return isInitializeCompleted; }
    engine::AdMobSdk& Sdk() const { return *sdk_; }
    // The desktop SDK the adapter made, or null when it uses the one in force.
    engine::DesktopAdMobSdk* OwnSdk() const { return ownSdk_.get(); }

    AdmobController();
    ~AdmobController() override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnInitializationCompleted();
    void LoadInterstitialAd();
    void LoadRewardedAd();
    void OnRewardedAdClosed();
    engine::FrameTask CRLoadAndShowBanner(float delay);
    engine::FrameTask CRShowInterstitialAd(float delay);
    engine::FrameTask CRShowRewardedAd(float delay);

    std::unique_ptr<engine::DesktopAdMobSdk> ownSdk_;
    engine::AdMobSdk* sdk_ = nullptr;
    std::shared_ptr<engine::AdMobAd> bannerView;
    std::shared_ptr<engine::AdMobAd> interstitialAd;
    std::shared_ptr<engine::AdMobAd> rewardedAd;
    bool isInitializeCompleted = false;
    // Set on the SDK's thread by the earned-reward report; shared with the ads' handlers so a
    // late report never touches a destroyed adapter.
    std::shared_ptr<std::atomic<bool>> isCompletedRewardedAd =
        std::make_shared<std::atomic<bool>>(false);
};

}  // namespace Tarnwick
