#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/platform/AdMobAd.h"
#include "engine/platform/BannerPosition.h"

namespace engine {

// The AdMob ad SDK, as the game uses it. Calls come from the main thread; the SDK reports on a
// thread of its own: the completion of Initialize, and each ad's closed and earned-reward
// reports (AdMobAd). ExecuteInUpdate is its way back to the main thread.
//
// The SDK in force is AdMobSdk::Current(): the one set with SetCurrent (tests and headless
// runs set a scripted one), else none, and the caller makes its own desktop SDK.
class AdMobSdk {
public:
    virtual ~AdMobSdk() = default;

    // iOS only: whether the SDK pauses the app while an ad is on screen.
    virtual void SetiOSAppPauseOnBackground(bool pause) = 0;
    // Starts the SDK; `onInitialized` is called once, on the SDK's thread, when it is ready.
    virtual void Initialize(std::function<void()> onInitialized) = 0;
    // Runs `action` on the main thread at the start of the next frame. Safe from any thread.
    virtual void ExecuteInUpdate(std::function<void()> action) = 0;

    // A banner of the smart size (the screen's width) anchored at `position`.
    virtual std::shared_ptr<AdMobAd> CreateBannerView(const std::string& adUnitId,
                                                      BannerPosition position) = 0;
    virtual std::shared_ptr<AdMobAd> CreateInterstitialAd(const std::string& adUnitId) = 0;
    virtual std::shared_ptr<AdMobAd> CreateRewardedAd(const std::string& adUnitId) = 0;

    static AdMobSdk* Current();
    // The caller keeps ownership; nullptr clears it.
    static void SetCurrent(AdMobSdk* sdk);

protected:
    friend class AdMobAd;
    // What an ad asks of its SDK.
    virtual void LoadAd(std::shared_ptr<AdMobAd> ad) = 0;
    virtual void ShowAd(std::shared_ptr<AdMobAd> ad) = 0;
    virtual void HideBanner(AdMobAd& banner) = 0;
};

}  // namespace engine
