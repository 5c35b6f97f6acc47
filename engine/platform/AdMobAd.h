#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "engine/platform/BannerPosition.h"

namespace engine {

class AdMobSdk;

// One ad of the AdMob SDK: a banner view, an interstitial or a rewarded video for an ad-unit
// identifier, made by AdMobSdk::CreateBannerView / CreateInterstitialAd / CreateRewardedAd.
// Calls come from the main thread. The SDK keeps what it still needs of an ad, so dropping
// the last pointer to one that is loading or on screen is safe (the ad is then forgotten).
//
//     auto ad = sdk.CreateRewardedAd(unitId);
//     ad->SetOnUserEarnedReward([&] { earned = true; });  // on the SDK's own thread
//     ad->SetOnAdClosed([&] { sdk.ExecuteInUpdate(...); });
//     ad->LoadAd();
//     ...
//     if (ad->IsLoaded()) ad->Show();
class AdMobAd : public std::enable_shared_from_this<AdMobAd> {
public:
    enum class Format { Banner, Interstitial, Rewarded };

    AdMobAd(AdMobSdk& sdk, Format format, std::string adUnitId,
            BannerPosition position = BannerPosition::Bottom);

    Format GetFormat() const { return format_; }
    const std::string& AdUnitId() const { return adUnitId_; }
    BannerPosition Position() const { return position_; }

    // Requests an ad (a default request). A banner is displayed by the SDK once it has loaded.
    void LoadAd();
    // An ad has arrived and not been shown yet. Safe from any thread.
    bool IsLoaded() const { return loaded_.load(); }
    // Shows a loaded interstitial or rewarded video full screen; does nothing when not loaded.
    void Show();
    // Hides a banner.
    void Hide();
    // Ends the ad: it never loads, shows or reports again.
    void Destroy();
    bool IsDestroyed() const { return destroyed_.load(); }

    // Reports, called on the SDK's own thread. Set them before LoadAd.
    void SetOnAdClosed(std::function<void()> handler);
    void SetOnUserEarnedReward(std::function<void()> handler);

    // The SDK's side: settles a request and delivers the reports.
    void SetLoaded(bool loaded) { loaded_.store(loaded); }
    void ReportClosed();
    void ReportUserEarnedReward();

private:
    AdMobSdk& sdk_;
    const Format format_;
    const std::string adUnitId_;
    const BannerPosition position_;
    std::atomic<bool> loaded_{false};
    std::atomic<bool> destroyed_{false};
    mutable std::mutex handlersMutex_;
    std::function<void()> onAdClosed_;
    std::function<void()> onUserEarnedReward_;
};

}  // namespace engine
