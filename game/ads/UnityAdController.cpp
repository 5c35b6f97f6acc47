/*
 * Runs the Unity Ads placements through listener reports that feed two readiness flags. Awake
 * chooses the SDK, Start initialises it, and the completion report starts the first loads. Load
 * reports then set or clear a flag, and the end of a show clears both before the next load is
 * requested. Show requests are frame tasks that wait out their delay and then call the SDK; the
 * flags are there for callers to ask before they request a show.
 */
#include "game/ads/UnityAdController.h"

#include "engine/core/Time.h"
#include "engine/platform/DesktopUnityAdsSdk.h"
#include "game/ads/AdManager.h"

namespace Tarnwick {

UnityAdController::UnityAdController() = default;
UnityAdController::~UnityAdController() = default;

void UnityAdController::Awake() {
    sdk_ = engine::UnityAdsSdk::Current();
    if (!sdk_) {
        engine::SimulatedAdNetwork network = simulatedNetwork;
        network.scripted = network.scripted || !engine::SimulatedAdNetwork::WindowShown();
        // The set tells the desktop SDK which placements are rewarded. It is built from
        // rewardedVideoAdID as it stands now, so a later change to that field does not reach this
        // set.
        ownSdk_ = std::make_unique<engine::DesktopUnityAdsSdk>(
            network, std::set<std::string>{rewardedVideoAdID});
        sdk_ = ownSdk_.get();
    }
}

void UnityAdController::Start() {
    // Cleared before Initialize, so that a report arriving during the call could not be
    // overwritten afterwards.
    isInterstitialAdReady = false;
    isRewardedVideoAdReady = false;
    sdk_->Initialize(unityAdGameID, enableTestMode, this);
}

void UnityAdController::OnDestroy() {
    // The casts choose the RemoveListener overload, as a plain `this` converts equally well to all
    // three listener bases. The calls come before the reset below because sdk_ may point at the
    // SDK that ownSdk_ owns.
    sdk_->RemoveListener(static_cast<engine::UnityAdsInitializationListener*>(this));
    sdk_->RemoveListener(static_cast<engine::UnityAdsLoadListener*>(this));
    sdk_->RemoveListener(static_cast<engine::UnityAdsShowListener*>(this));
    ownSdk_.reset();
}

void UnityAdController::LoadBoth() {
    sdk_->Load(interstitialAdID, this);
    sdk_->Load(rewardedVideoAdID, this);
}

void UnityAdController::OnInitializationComplete() {
    LoadBoth();
}

// There is no limit on the attempts: the game keeps asking until the SDK comes up.
void UnityAdController::OnInitializationFailed(engine::UnityAdsInitializationError,
                                               const std::string&) {
    sdk_->Initialize(unityAdGameID, enableTestMode, this);
}

void UnityAdController::OnUnityAdsAdLoaded(const std::string& placementId) {
    // Only two placements are loaded with this listener, so one that is not the interstitial is
    // the rewarded video.
    if (placementId == interstitialAdID) {
        isInterstitialAdReady = true;
    } else {
        isRewardedVideoAdReady = true;
    }
}

void UnityAdController::OnUnityAdsFailedToLoad(const std::string& placementId,
                                               engine::UnityAdsLoadError, const std::string&) {
    if (placementId == interstitialAdID) {
        isInterstitialAdReady = false;
    } else {
        isRewardedVideoAdReady = false;
    }
    LoadBoth();
}

void UnityAdController::OnUnityAdsShowComplete(const std::string& placementId,
                                               engine::UnityAdsShowCompletionState state) {
    isInterstitialAdReady = false;
    isRewardedVideoAdReady = false;
    if (placementId == rewardedVideoAdID) {
        if (adManager) {
            // Any state other than Completed is passed on as false, so a video that was cut short
            // is still reported, without its reward.
            adManager->OnRewardedVideoClosed(state ==
                                             engine::UnityAdsShowCompletionState::Completed);
        }
        sdk_->Load(rewardedVideoAdID, this);
    } else {
        sdk_->Load(interstitialAdID, this);
    }
}

void UnityAdController::OnUnityAdsShowFailure(const std::string& placementId,
                                              engine::UnityAdsShowError, const std::string&) {
    isInterstitialAdReady = false;
    isRewardedVideoAdReady = false;
    sdk_->Load(placementId == rewardedVideoAdID ? rewardedVideoAdID : interstitialAdID, this);
}

void UnityAdController::ShowBanner(float delay) {
    StartTask(CRShowBanner(delay));
}

void UnityAdController::HideBanner() {
    sdk_->HideBanner();
}

void UnityAdController::ShowInterstitialAd(float delay) {
    StartTask(CRShowInterstitial(delay));
}

void UnityAdController::ShowRewardedAd(float delay) {
    StartTask(CRShowRewardedAd(delay));
}

engine::FrameTask UnityAdController::CRShowBanner(float delay) {
    co_await engine::WaitSeconds(delay);
    float timer = 0.0f;
    while (!sdk_->IsBannerLoaded()) {
        co_await engine::NextFrame();
        timer += engine::Time::DeltaTime();
        // The timer starts at zero, so the first LoadBanner goes out after a full retry period.
        // With a delay of 0.5 and no banner loaded, that is about 5.5 seconds after the request,
        // then about every 5 seconds until one has loaded.
        if (timer >= kBannerRetrySeconds) {
            timer = 0.0f;
            sdk_->LoadBanner(bannerAdID);
        }
    }
    sdk_->SetBannerPosition(bannerPosition);
    sdk_->ShowBanner(bannerAdID);
}

// Readiness is not checked again here: a placement that is gone comes back as a show failure.
engine::FrameTask UnityAdController::CRShowInterstitial(float delay) {
    co_await engine::WaitSeconds(delay);
    sdk_->Show(interstitialAdID, this);
}

engine::FrameTask UnityAdController::CRShowRewardedAd(float delay) {
    co_await engine::WaitSeconds(delay);
    sdk_->Show(rewardedVideoAdID, this);
}

}  // namespace Tarnwick
