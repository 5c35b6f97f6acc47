#pragma once

#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Object.h"
#include "engine/platform/AdOverlay.h"
#include "engine/platform/SimulatedAdNetwork.h"
#include "engine/platform/UnityAdsSdk.h"

namespace engine {

class Engine;

// The Unity Ads SDK on the desktop, behaving like the real one over a simulated network (see
// SimulatedAdNetwork): initialisation and loads take their time and sometimes fail, a placement
// shows once per load on an AdOverlay, and every report reaches its listener on the main thread
// in a later frame (from BeginFrame: it joins the running engine as a system while it lives).
// The placements in `rewardedPlacements` are rewarded videos (skippable until their end, as
// the Unity dashboard sets them up); the others are interstitials.
//
// A load asked for while the same placement is already loading starts no second request: the
// one in flight reports to its listener. So a game that reloads every placement on each failure
// keeps a steady number of requests going out instead of doubling them.
//
// A scripted network (headless runs) leaves initialisation, loads and banner loads pending
// until the script settles them.
class DesktopUnityAdsSdk : public UnityAdsSdk, public EngineSystem {
public:
    DesktopUnityAdsSdk(SimulatedAdNetwork network, std::set<std::string> rewardedPlacements);
    ~DesktopUnityAdsSdk() override;
    DesktopUnityAdsSdk(const DesktopUnityAdsSdk&) = delete;
    DesktopUnityAdsSdk& operator=(const DesktopUnityAdsSdk&) = delete;

    void Initialize(const std::string& gameId, bool testMode,
                    UnityAdsInitializationListener* listener) override;
    bool IsInitialized() const override { return initialized_; }
    void Load(const std::string& placementId, UnityAdsLoadListener* listener) override;
    void Show(const std::string& placementId, UnityAdsShowListener* listener) override;
    bool IsBannerLoaded() const override { return bannerLoaded_; }
    void LoadBanner(const std::string& placementId) override;
    void SetBannerPosition(BannerPosition position) override { bannerPosition_ = position; }
    void ShowBanner(const std::string& placementId) override;
    void HideBanner() override;
    void RemoveListener(const void* listener) override;

    void BeginFrame() override;

    const SimulatedAdNetwork& Network() const { return network_; }
    AdOverlay* Overlay() const { return overlay_.Get(); }
    // What the game asked for so far, for scripts and tests.
    int InitializeCount() const { return initializeCount_; }
    const std::string& GameId() const { return gameId_; }
    bool TestMode() const { return testMode_; }
    const std::vector<std::string>& LoadRequests() const { return loadRequests_; }
    int BannerLoadRequestCount() const { return bannerLoadRequests_; }

    // The script of a scripted network.
    bool InitializationPending() const { return pendingInitialization_ != nullptr; }
    void SettleInitialization(bool succeeded);
    int PendingLoadCount() const { return static_cast<int>(pendingLoads_.size()); }
    // Settles every pending load: each placement fills, or comes back with no fill.
    void SettleLoads(bool filled);
    void SettleBannerLoads(bool filled);
    // Closes the ad on screen: a rewarded video watched to its end or skipped before.
    void CloseAdOnScreen(bool watchedToEnd);

private:
    struct PendingLoad {
        std::string placementId;
        UnityAdsLoadListener* listener;
    };
    struct Report {
        double due;
        const void* listener;
        std::function<void()> deliver;
        std::string loadingPlacement;  // the placement this report settles a load of, if any
    };

    // Queues `deliver` for a frame `delaySeconds` of real time from now (at the earliest the
    // next one).
    void Later(double delaySeconds, const void* listener, std::function<void()> deliver,
               std::string loadingPlacement = {});
    void SettleInitialization(UnityAdsInitializationListener* listener, bool succeeded);
    void SettleLoad(const PendingLoad& load, SimulatedAdNetwork::Outcome outcome);
    void SettleBannerLoad(bool filled);
    void ShowFailed(const std::string& placementId, UnityAdsShowListener* listener,
                    UnityAdsShowError error, const std::string& message);
    SimulatedAdNetwork::Outcome Draw();
    double Jittered(double seconds);
    double Now() const;
    AdOverlay& EnsureOverlay();

    const SimulatedAdNetwork network_;
    const std::set<std::string> rewardedPlacements_;
    Engine* engine_ = nullptr;
    std::mt19937_64 random_;

    std::string gameId_;
    bool testMode_ = false;
    int initializeCount_ = 0;
    bool initialized_ = false;
    UnityAdsInitializationListener* pendingInitialization_ = nullptr;
    std::vector<PendingLoad> pendingLoads_;
    std::vector<std::string> loadRequests_;
    std::set<std::string> loadedPlacements_;
    std::set<std::string> loadingPlacements_;

    int bannerLoadRequests_ = 0;
    int pendingBannerLoads_ = 0;
    bool bannerLoaded_ = false;
    BannerPosition bannerPosition_ = BannerPosition::Bottom;

    std::vector<Report> reports_;
    std::vector<Report> delivering_;
    Ref<AdOverlay> overlay_;
};

}  // namespace engine
