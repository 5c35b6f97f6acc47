#include "engine/platform/AdMobAd.h"

#include <utility>

#include "engine/platform/AdMobSdk.h"

namespace engine {

AdMobAd::AdMobAd(AdMobSdk& sdk, Format format, std::string adUnitId, BannerPosition position)
    : sdk_(sdk), format_(format), adUnitId_(std::move(adUnitId)), position_(position) {}

void AdMobAd::LoadAd() {
    if (!IsDestroyed()) {
        loaded_.store(false);
        sdk_.LoadAd(shared_from_this());
    }
}

void AdMobAd::Show() {
    if (!IsDestroyed() && format_ != Format::Banner && loaded_.exchange(false)) {
        sdk_.ShowAd(shared_from_this());
    }
}

void AdMobAd::Hide() {
    if (format_ == Format::Banner) {
        sdk_.HideBanner(*this);
    }
}

void AdMobAd::Destroy() {
    if (destroyed_.exchange(true)) {
        return;
    }
    loaded_.store(false);
    {
        std::lock_guard lock(handlersMutex_);
        onAdClosed_ = nullptr;
        onUserEarnedReward_ = nullptr;
    }
    if (format_ == Format::Banner) {
        sdk_.HideBanner(*this);
    }
}

void AdMobAd::SetOnAdClosed(std::function<void()> handler) {
    std::lock_guard lock(handlersMutex_);
    onAdClosed_ = std::move(handler);
}

void AdMobAd::SetOnUserEarnedReward(std::function<void()> handler) {
    std::lock_guard lock(handlersMutex_);
    onUserEarnedReward_ = std::move(handler);
}

// The handler runs under the lock, so a Destroy on the main thread either comes before the
// report (which then finds no handler) or waits until the handler has returned.
void AdMobAd::ReportClosed() {
    std::lock_guard lock(handlersMutex_);
    if (onAdClosed_) {
        onAdClosed_();
    }
}

void AdMobAd::ReportUserEarnedReward() {
    std::lock_guard lock(handlersMutex_);
    if (onUserEarnedReward_) {
        onUserEarnedReward_();
    }
}

}  // namespace engine
