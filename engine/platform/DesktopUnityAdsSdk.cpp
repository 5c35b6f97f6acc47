/*
 * Plays the part of an ad service in real time: the outcome of an unscripted request is drawn at
 * once, but its report waits in a queue until it is due. Later fills reports_, and BeginFrame runs
 * what has fallen due. With a scripted network, requests wait in the pending members until a
 * Settle call queues their reports. Loads succeed only after initialisation, and a show uses up a
 * loaded placement. Listeners are held as raw pointers, so one that goes away first must be passed
 * to RemoveListener.
 */
#include "engine/platform/DesktopUnityAdsSdk.h"

#include <algorithm>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine {

// The seed is read from network_, so that member must stay declared before random_. A seed of 0
// asks the random device for one; any other seed repeats the same sequence of draws.
DesktopUnityAdsSdk::DesktopUnityAdsSdk(SimulatedAdNetwork network,
                                       std::set<std::string> rewardedPlacements)
    : network_(std::move(network)),
      rewardedPlacements_(std::move(rewardedPlacements)),
      random_(network_.seed != 0 ? network_.seed : std::random_device{}()) {
    if (Engine::Exists()) {
        engine_ = &Engine::Get();
        engine_->AddSystem(*this);
    }
}

DesktopUnityAdsSdk::~DesktopUnityAdsSdk() {
    // The engine joined in the constructor may be gone or replaced by now, so the SDK leaves only
    // that same one.
    if (engine_ && Engine::Exists() && &Engine::Get() == engine_) {
        engine_->RemoveSystem(*this);
        // Its buttons would report to this SDK.
        if (AdOverlay* overlay = overlay_.Get()) {
            overlay->Dismiss();
        }
    }
}

double DesktopUnityAdsSdk::Now() const {
    return Time::RealTimeSinceStart();
}

// The listener is not called from here: it is the key by which RemoveListener finds the report.
void DesktopUnityAdsSdk::Later(double delaySeconds, const void* listener,
                               std::function<void()> deliver, std::string loadingPlacement) {
    reports_.push_back(
        {Now() + delaySeconds, listener, std::move(deliver), std::move(loadingPlacement)});
}

void DesktopUnityAdsSdk::BeginFrame() {
    const double now = Now();
    delivering_.clear();
    // Reports still waiting move to the front and due ones to the back, both in queue order. At
    // 5.0 s, reports due at 4.9, 6.0 and 5.0 leave 6.0 waiting and deliver 4.9, then 5.0.
    auto due = std::stable_partition(reports_.begin(), reports_.end(),
                                     [now](const Report& report) { return report.due > now; });
    // Due reports get a list of their own because a callback may call Later, which grows reports_.
    // What it queues waits for the next BeginFrame, even with no delay.
    std::move(due, reports_.end(), std::back_inserter(delivering_));
    reports_.erase(due, reports_.end());
    for (std::size_t i = 0; i < delivering_.size(); ++i) {
        // A listener removed by an earlier report of this frame has its entry cleared.
        if (delivering_[i].deliver) {
            // Taken out of the entry first, so a callback that removes its own listener does not
            // destroy the function while it runs.
            auto deliver = std::move(delivering_[i].deliver);
            deliver();
        }
    }
    delivering_.clear();
}

void DesktopUnityAdsSdk::RemoveListener(const void* listener) {
    for (auto* reports : {&reports_, &delivering_}) {
        for (Report& report : *reports) {
            if (report.listener == listener && report.deliver) {
                // Cleared, not erased, since BeginFrame may be walking delivering_ by index at
                // this moment.
                report.deliver = nullptr;
                // Otherwise the placement would count as loading for good, and Load would ignore
                // it from then on.
                loadingPlacements_.erase(report.loadingPlacement);
            }
        }
    }
    if (pendingInitialization_ == listener) {
        pendingInitialization_ = nullptr;
    }
    std::erase_if(pendingLoads_, [this, listener](const PendingLoad& load) {
        if (load.listener != listener) {
            return false;
        }
        loadingPlacements_.erase(load.placementId);
        return true;
    });
}

SimulatedAdNetwork::Outcome DesktopUnityAdsSdk::Draw() {
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    // Drawn in its own statement because C++ does not fix the order in which arguments are
    // evaluated, and a seeded run must repeat.
    const double failure = uniform(random_);
    return network_.Decide(failure, uniform(random_));
}

// Varies a delay by up to a quarter either way: 2 seconds become 1.5 to 2.5.
double DesktopUnityAdsSdk::Jittered(double seconds) {
    return seconds * std::uniform_real_distribution<double>(0.75, 1.25)(random_);
}

void DesktopUnityAdsSdk::Initialize(const std::string& gameId, bool testMode,
                                    UnityAdsInitializationListener* listener) {
    gameId_ = gameId;
    testMode_ = testMode;
    ++initializeCount_;
    if (network_.scripted) {
        pendingInitialization_ = listener;
        return;
    }
    const bool succeeded = Draw() != SimulatedAdNetwork::Outcome::Failed;
    Later(Jittered(network_.initializeSeconds), listener,
          [this, listener, succeeded] { SettleInitialization(listener, succeeded); });
}

// The exchange empties the pending slot, so settling again without a new Initialize does nothing.
void DesktopUnityAdsSdk::SettleInitialization(bool succeeded) {
    if (UnityAdsInitializationListener* listener = std::exchange(pendingInitialization_, nullptr)) {
        Later(0.0, listener,
              [this, listener, succeeded] { SettleInitialization(listener, succeeded); });
    }
}

void DesktopUnityAdsSdk::SettleInitialization(UnityAdsInitializationListener* listener,
                                              bool succeeded) {
    if (!succeeded) {
        listener->OnInitializationFailed(UnityAdsInitializationError::InternalError,
                                         "the ad service could not be reached");
        return;
    }
    // Set before the listener is told, so it can call Load straight from its callback.
    initialized_ = true;
    listener->OnInitializationComplete();
}

void DesktopUnityAdsSdk::Load(const std::string& placementId, UnityAdsLoadListener* listener) {
    // Recorded ahead of the checks, so refused and repeated requests are listed too.
    loadRequests_.push_back(placementId);
    PendingLoad load{placementId, listener};
    if (!initialized_) {
        // The placement is not marked as loading here, so each load asked for too early gets its
        // own failure.
        Later(0.0, listener,
              [this, load] { SettleLoad(load, SimulatedAdNetwork::Outcome::Failed); });
        return;
    }
    if (!loadingPlacements_.insert(placementId).second) {
        return;
    }
    if (network_.scripted) {
        pendingLoads_.push_back(std::move(load));
        return;
    }
    const auto outcome = Draw();
    Later(
        Jittered(network_.loadSeconds), listener,
        [this, load, outcome] { SettleLoad(load, outcome); }, placementId);
}

void DesktopUnityAdsSdk::SettleLoads(bool filled) {
    const auto outcome =
        filled ? SimulatedAdNetwork::Outcome::Filled : SimulatedAdNetwork::Outcome::NoFill;
    // The placements stay marked as loading until their reports run, so a Load in between still
    // starts nothing.
    for (PendingLoad& load : std::exchange(pendingLoads_, {})) {
        Later(
            0.0, load.listener, [this, load, outcome] { SettleLoad(load, outcome); },
            load.placementId);
    }
}

void DesktopUnityAdsSdk::SettleLoad(const PendingLoad& load, SimulatedAdNetwork::Outcome outcome) {
    // Unmarked before the listener hears, so it can load the same placement again from its
    // callback.
    loadingPlacements_.erase(load.placementId);
    switch (outcome) {
        case SimulatedAdNetwork::Outcome::Filled:
            loadedPlacements_.insert(load.placementId);
            load.listener->OnUnityAdsAdLoaded(load.placementId);
            return;
        case SimulatedAdNetwork::Outcome::NoFill:
            load.listener->OnUnityAdsFailedToLoad(load.placementId, UnityAdsLoadError::NoFill,
                                                  "no ad to show for this placement");
            return;
        case SimulatedAdNetwork::Outcome::Failed:
            load.listener->OnUnityAdsFailedToLoad(
                load.placementId,
                initialized_ ? UnityAdsLoadError::Internal : UnityAdsLoadError::Initialize,
                initialized_ ? "the request failed" : "the SDK is not initialised");
            return;
    }
}

// Goes through the queue so that the listener is not called while Show is still running.
void DesktopUnityAdsSdk::ShowFailed(const std::string& placementId, UnityAdsShowListener* listener,
                                    UnityAdsShowError error, const std::string& message) {
    Later(0.0, listener, [listener, placementId, error, message] {
        listener->OnUnityAdsShowFailure(placementId, error, message);
    });
}

void DesktopUnityAdsSdk::Show(const std::string& placementId, UnityAdsShowListener* listener) {
    if (!initialized_) {
        ShowFailed(placementId, listener, UnityAdsShowError::NotInitialized,
                   "the SDK is not initialised");
        return;
    }
    // Erasing spends the load, so the next Show of this placement needs a new one.
    if (loadedPlacements_.erase(placementId) == 0) {
        ShowFailed(placementId, listener, UnityAdsShowError::NotReady,
                   "the placement has not loaded");
        return;
    }
    AdOverlay::Presentation presentation;
    presentation.rewarded = rewardedPlacements_.contains(placementId);
    presentation.seconds = network_.videoSeconds;
    presentation.onClosed = [this, listener, placementId](bool earned) {
        const bool rewarded = rewardedPlacements_.contains(placementId);
        // An interstitial counts as completed however it closes; a rewarded video does so only
        // when the reward was earned, and is otherwise skipped.
        const auto state = !rewarded || earned ? UnityAdsShowCompletionState::Completed
                                               : UnityAdsShowCompletionState::Skipped;
        Later(0.0, listener, [listener, placementId, state] {
            listener->OnUnityAdsShowComplete(placementId, state);
        });
    };
    if (!EnsureOverlay().Present(std::move(presentation))) {
        ShowFailed(placementId, listener, UnityAdsShowError::AlreadyShowing,
                   "another ad is on screen");
        return;
    }
    // A later close queues its report behind this one, and BeginFrame keeps that order, so the
    // start is heard before the completion.
    Later(0.0, listener, [listener, placementId] { listener->OnUnityAdsShowStart(placementId); });
}

void DesktopUnityAdsSdk::CloseAdOnScreen(bool watchedToEnd) {
    if (AdOverlay* overlay = overlay_.Get()) {
        overlay->EndAsViewer(watchedToEnd);
    }
}

void DesktopUnityAdsSdk::LoadBanner(const std::string&) {
    ++bannerLoadRequests_;
    if (!initialized_) {
        return;
    }
    if (network_.scripted) {
        ++pendingBannerLoads_;
        return;
    }
    const bool filled = Draw() == SimulatedAdNetwork::Outcome::Filled;
    // Banner loads have no listener, so the SDK itself is the key and the result only reaches
    // bannerLoaded_.
    Later(Jittered(network_.loadSeconds), this, [this, filled] { SettleBannerLoad(filled); });
}

void DesktopUnityAdsSdk::SettleBannerLoads(bool filled) {
    for (; pendingBannerLoads_ > 0; --pendingBannerLoads_) {
        Later(0.0, this, [this, filled] { SettleBannerLoad(filled); });
    }
}

void DesktopUnityAdsSdk::SettleBannerLoad(bool filled) {
    // Once a banner has loaded, a later load without a fill does not take it away.
    bannerLoaded_ = bannerLoaded_ || filled;
}

void DesktopUnityAdsSdk::ShowBanner(const std::string&) {
    // A call before the banner has loaded is dropped, not remembered; the game must call again
    // afterwards.
    if (bannerLoaded_) {
        EnsureOverlay().ShowBanner(bannerPosition_);
    }
}

void DesktopUnityAdsSdk::HideBanner() {
    if (AdOverlay* overlay = overlay_.Get()) {
        overlay->HideBanner();
    }
}

// Show and ShowBanner create the overlay on demand. Hiding and closing use overlay_.Get() instead,
// so they do not create one just to dismiss it.
AdOverlay& DesktopUnityAdsSdk::EnsureOverlay() {
    if (!overlay_) {
        overlay_ = &AdOverlay::Create(network_.name);
    }
    return *overlay_;
}

}  // namespace engine
