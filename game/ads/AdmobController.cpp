/*
 * Runs the AdMob ads from a component: it picks an SDK, waits for initialisation, then loads an
 * interstitial and a rewarded video and replaces each once it has closed. SDK callbacks that need
 * the component hop through ExecuteInUpdate with a handle, so they run on the main thread and do
 * nothing once the component is gone. Show requests are frame tasks that wait out a delay first
 * and look at the state of the ad only afterwards.
 */
#include "game/ads/AdmobController.h"

#include "engine/core/Object.h"
#include "engine/platform/AdMobSdk.h"
#include "engine/platform/DesktopAdMobSdk.h"
#include "game/ads/AdManager.h"

namespace Tarnwick {

namespace {

// Runs `method` of the adapter on the main thread at the next frame, if it still lives. Safe
// on the SDK's thread: copying a handle only copies its id.
void OnMainThread(engine::AdMobSdk& sdk, engine::Ref<AdmobController> adapter,
                  void (*action)(AdmobController&)) {
    sdk.ExecuteInUpdate([adapter, action] {
        if (AdmobController* live = adapter.Get()) {
            action(*live);
        }
    });
}

}  // namespace

AdmobController::AdmobController() = default;
AdmobController::~AdmobController() = default;

void AdmobController::Awake() {
    sdk_ = engine::AdMobSdk::Current();
    if (!sdk_) {
        engine::SimulatedAdNetwork network = simulatedNetwork;
        // Changes a copy, so simulatedNetwork keeps its configured value. A network already marked
        // scripted stays scripted even when a window is shown.
        network.scripted = network.scripted || !engine::SimulatedAdNetwork::WindowShown();
        ownSdk_ = std::make_unique<engine::DesktopAdMobSdk>(network);
        sdk_ = ownSdk_.get();
    }
    sdk_->SetiOSAppPauseOnBackground(true);
    engine::AdMobSdk* sdk = sdk_;
    engine::Ref<AdmobController> self(this);
    sdk_->Initialize([sdk, self] {
        OnMainThread(*sdk, self,
                     [](AdmobController& adapter) { adapter.OnInitializationCompleted(); });
    });
}

void AdmobController::OnDestroy() {
    for (auto* ad : {&bannerView, &interstitialAd, &rewardedAd}) {
        if (*ad) {
            (*ad)->Destroy();
        }
    }
    // Comes after the loop so that the ads are destroyed while the SDK that made them still
    // exists. It does nothing when Awake took the SDK from Current().
    ownSdk_.reset();
}

void AdmobController::OnInitializationCompleted() {
    // Opens the two readiness checks and lets a waiting CRLoadAndShowBanner go on.
    isInitializeCompleted = true;
    LoadInterstitialAd();
    LoadRewardedAd();
}

void AdmobController::LoadInterstitialAd() {
    if (interstitialAd) {
        interstitialAd->Destroy();
    }
    interstitialAd = sdk_->CreateInterstitialAd(androidInterstitialAdID);
    engine::AdMobSdk* sdk = sdk_;
    engine::Ref<AdmobController> self(this);
    // Closing the ad leads back into this method on the main thread, which destroys the closed ad
    // and puts a new one with its own handler in its place.
    interstitialAd->SetOnAdClosed([sdk, self] {
        OnMainThread(*sdk, self, [](AdmobController& adapter) { adapter.LoadInterstitialAd(); });
    });
    interstitialAd->LoadAd();
}

void AdmobController::LoadRewardedAd() {
    // The previous video is dropped, not destroyed: a report it still owes may come.
    rewardedAd = sdk_->CreateRewardedAd(androidRewardedAdID);
    engine::AdMobSdk* sdk = sdk_;
    engine::Ref<AdmobController> self(this);
    rewardedAd->SetOnAdClosed([sdk, self] {
        OnMainThread(*sdk, self, [](AdmobController& adapter) { adapter.OnRewardedAdClosed(); });
    });
    rewardedAd->SetOnUserEarnedReward([flag = isCompletedRewardedAd] { flag->store(true); });
    rewardedAd->LoadAd();
}

void AdmobController::OnRewardedAdClosed() {
    // Reads and clears the flag in one step, so a reward counts for one closing only: earned then
    // closed gives true, and a following close without a reward gives false.
    const bool earned = isCompletedRewardedAd->exchange(false);
    if (adManager) {
        adManager->OnRewardedVideoClosed(earned);
    }
    LoadRewardedAd();
}

void AdmobController::ShowBannerAd(float delay) {
    StartTask(CRLoadAndShowBanner(delay));
}

void AdmobController::HideBanner() {
    if (bannerView) {
        bannerView->Hide();
    }
}

bool AdmobController::IsInterstitialAdReady() {
    if (!isInitializeCompleted) {
        return false;
    }
    if (interstitialAd && interstitialAd->IsLoaded()) {
        return true;
    }
    LoadInterstitialAd();
    return false;
}

void AdmobController::ShowInterstitialAd(float delay) {
    StartTask(CRShowInterstitialAd(delay));
}

bool AdmobController::IsRewardedAdReady() {
    if (!isInitializeCompleted) {
        return false;
    }
    if (rewardedAd && rewardedAd->IsLoaded()) {
        return true;
    }
    LoadRewardedAd();
    return false;
}

void AdmobController::ShowRewardedAd(float delay) {
    StartTask(CRShowRewardedAd(delay));
}

engine::FrameTask AdmobController::CRLoadAndShowBanner(float delay) {
    co_await engine::WaitSeconds(delay);
    // Initialisation may outlast the delay: with a delay of 0.5 and an SDK that is ready after 2
    // seconds, the banner is requested at about 2 seconds.
    while (!isInitializeCompleted) {
        co_await engine::NextFrame();
    }
    if (bannerView) {
        bannerView->Destroy();
    }
    // The SDK displays the banner once it has loaded; there is no show call.
    bannerView = sdk_->CreateBannerView(androidBannerID, bannerPosition);
    bannerView->LoadAd();
}

engine::FrameTask AdmobController::CRShowInterstitialAd(float delay) {
    co_await engine::WaitSeconds(delay);
    // Checked after the wait, since the ad may have been replaced meanwhile. An ad that is not
    // loaded by now is not shown later by this request, which at most asks the same ad object to
    // load again.
    if (interstitialAd && interstitialAd->IsLoaded()) {
        interstitialAd->Show();
    } else if (isInitializeCompleted && interstitialAd) {
        interstitialAd->LoadAd();
    }
}

engine::FrameTask AdmobController::CRShowRewardedAd(float delay) {
    co_await engine::WaitRealSeconds(delay);
    if (rewardedAd && rewardedAd->IsLoaded()) {
        rewardedAd->Show();
    } else {
        LoadRewardedAd();
    }
}

}  // namespace Tarnwick
