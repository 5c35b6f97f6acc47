#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Object.h"
#include "engine/platform/AdMobSdk.h"
#include "engine/platform/AdOverlay.h"
#include "engine/platform/SimulatedAdNetwork.h"

namespace engine {

class Engine;

// The AdMob SDK on the desktop, behaving like the real one over a simulated network (see
// SimulatedAdNetwork): requests take their time and sometimes come back empty, ads show on an
// AdOverlay, and initialisation, closing and earned rewards are reported on a thread of the
// SDK's own, just as the phone's SDK does. Loaded banners are displayed without a further call.
//
// It joins the running engine as a system while it lives (its BeginFrame runs the actions
// handed to ExecuteInUpdate). Destroying it stops its thread; reports not yet delivered are
// dropped.
//
// A browser gives the page one thread (the browser build has no pthreads): there the SDK has no
// thread of its own and runs its reports on the main thread when they are due, at the start of
// each frame and from WaitForReports.
//
// A scripted network (headless runs) leaves initialisation and every request pending until the
// script settles them; reports still come from the SDK's thread, so a script waits for them
// with WaitForReports before stepping the next frame:
//
//     sdk.CompleteInitialization();
//     sdk.WaitForReports();
//     harness.Step();
class DesktopAdMobSdk : public AdMobSdk, public EngineSystem {
public:
    explicit DesktopAdMobSdk(SimulatedAdNetwork network);
    ~DesktopAdMobSdk() override;
    DesktopAdMobSdk(const DesktopAdMobSdk&) = delete;
    DesktopAdMobSdk& operator=(const DesktopAdMobSdk&) = delete;

    void SetiOSAppPauseOnBackground(bool pause) override { pauseOnBackground_ = pause; }
    void Initialize(std::function<void()> onInitialized) override;
    void ExecuteInUpdate(std::function<void()> action) override;
    std::shared_ptr<AdMobAd> CreateBannerView(const std::string& adUnitId,
                                              BannerPosition position) override;
    std::shared_ptr<AdMobAd> CreateInterstitialAd(const std::string& adUnitId) override;
    std::shared_ptr<AdMobAd> CreateRewardedAd(const std::string& adUnitId) override;

    void BeginFrame() override;

    const SimulatedAdNetwork& Network() const { return network_; }
    bool PauseOnBackground() const { return pauseOnBackground_; }
    // The overlay the ads are shown on; null before the first ad or banner is displayed.
    AdOverlay* Overlay() const { return overlay_.Get(); }
    // Ad requests made so far (every LoadAd), for scripts and tests.
    int LoadRequestCount() const;

    // The script of a scripted network, from the main thread.
    bool InitializationPending() const;
    void CompleteInitialization();
    int PendingLoadCount() const;
    // Settles every pending request: each fills, or comes back with no fill.
    void SettleLoads(bool filled);
    // Closes the full-screen ad on screen: a rewarded video after its end (reward earned) or
    // skipped before; an interstitial simply closes.
    void CloseAdOnScreen(bool watchedToEnd);
    // Blocks until the SDK's thread has delivered every report that is due now.
    void WaitForReports();

protected:
    void LoadAd(std::shared_ptr<AdMobAd> ad) override;
    void ShowAd(std::shared_ptr<AdMobAd> ad) override;
    void HideBanner(AdMobAd& banner) override;

private:
    using Clock = std::chrono::steady_clock;

    // Hands `work` to the SDK's thread, to run `delaySeconds` from now.
    void Post(double delaySeconds, std::function<void()> work);
    void RunThread();
    // Without a thread of the SDK's own: runs the reports that are due, on the calling thread.
    void RunDueJobs();
    // On the SDK's thread: the request of `ad` comes back.
    void Settle(const std::shared_ptr<AdMobAd>& ad, SimulatedAdNetwork::Outcome outcome);
    double Jittered(double seconds);
    AdOverlay& EnsureOverlay();
    void DisplayBanner(const std::shared_ptr<AdMobAd>& banner);

    const SimulatedAdNetwork network_;
    Engine* engine_ = nullptr;
    bool pauseOnBackground_ = false;

    // Shared with the SDK's thread, under mutex_.
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::multimap<Clock::time_point, std::function<void()>> jobs_;
    bool working_ = false;
    bool stopping_ = false;
    std::mt19937_64 random_;
    std::function<void()> pendingInitialization_;
    std::vector<std::shared_ptr<AdMobAd>> pendingLoads_;
    int loadRequests_ = 0;

    std::mutex mainMutex_;
    std::vector<std::function<void()>> mainActions_;
    std::vector<std::function<void()>> running_;

    // Main thread only.
    Ref<AdOverlay> overlay_;
    std::weak_ptr<AdMobAd> displayedBanner_;
    std::shared_ptr<AdMobAd> adOnScreen_;

    std::thread thread_;
};

}  // namespace engine
