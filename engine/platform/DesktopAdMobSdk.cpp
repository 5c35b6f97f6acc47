/*
 * Simulates an ad network on the desktop with a queue of timed jobs. LoadAd decides the outcome
 * and posts a Settle job; the SDK's thread runs it when due, or BeginFrame does in a browser
 * build. Work for the screen goes back through ExecuteInUpdate to the main thread, where the
 * AdOverlay is created and used, and the overlay's callbacks post the ad's reports as jobs again.
 * In scripted mode initialization and loads wait until CompleteInitialization and SettleLoads
 * release them. mutex_ guards the jobs and the random generator, mainMutex_ the main-thread
 * actions.
 */
#include "engine/platform/DesktopAdMobSdk.h"

#include <utility>

#include "engine/core/Engine.h"

namespace engine {

namespace {

// Seed 0 asks for a fresh random sequence; any other value fixes it.
uint64_t SeedOf(const SimulatedAdNetwork& network) {
    return network.seed != 0 ? network.seed : std::random_device{}();
}

#ifdef __EMSCRIPTEN__
constexpr bool kOwnThread = false;
#else
constexpr bool kOwnThread = true;
#endif

double Uniform(std::mt19937_64& random) {
    return std::uniform_real_distribution<double>(0.0, 1.0)(random);
}

}  // namespace

// The seed is read from network_, since the parameter has been moved from, so network_ must be
// declared before random_. The thread starts last, when the members it uses exist.
DesktopAdMobSdk::DesktopAdMobSdk(SimulatedAdNetwork network)
    : network_(std::move(network)), random_(SeedOf(network_)) {
    if (Engine::Exists()) {
        engine_ = &Engine::Get();
        engine_->AddSystem(*this);
    }
    if (kOwnThread) {
        thread_ = std::thread([this] { RunThread(); });
    }
}

DesktopAdMobSdk::~DesktopAdMobSdk() {
    {
        // Set under the lock, so the thread cannot miss it between testing stopping_ and starting
        // to wait. It finishes the job in hand and leaves the rest of the queue unrun.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) {
        thread_.join();
    }
    // The engine may have ended, or another may have taken its place, since the constructor
    // registered with it.
    if (engine_ && Engine::Exists() && &Engine::Get() == engine_) {
        engine_->RemoveSystem(*this);
        // Its buttons would report to this SDK.
        if (AdOverlay* overlay = overlay_.Get()) {
            overlay->Dismiss();
        }
    }
}

void DesktopAdMobSdk::Initialize(std::function<void()> onInitialized) {
    if (network_.scripted) {
        std::lock_guard lock(mutex_);
        pendingInitialization_ = std::move(onInitialized);
        return;
    }
    Post(Jittered(network_.initializeSeconds), std::move(onInitialized));
}

void DesktopAdMobSdk::ExecuteInUpdate(std::function<void()> action) {
    std::lock_guard lock(mainMutex_);
    mainActions_.push_back(std::move(action));
}

void DesktopAdMobSdk::BeginFrame() {
    if (!kOwnThread) {
        RunDueJobs();
    }
    {
        std::lock_guard lock(mainMutex_);
        // Swapped out so the actions run without the lock and may call ExecuteInUpdate themselves;
        // what they add runs next frame.
        running_.swap(mainActions_);
    }
    for (auto& action : running_) {
        action();
    }
    running_.clear();
}

std::shared_ptr<AdMobAd> DesktopAdMobSdk::CreateBannerView(const std::string& adUnitId,
                                                           BannerPosition position) {
    return std::make_shared<AdMobAd>(*this, AdMobAd::Format::Banner, adUnitId, position);
}

std::shared_ptr<AdMobAd> DesktopAdMobSdk::CreateInterstitialAd(const std::string& adUnitId) {
    return std::make_shared<AdMobAd>(*this, AdMobAd::Format::Interstitial, adUnitId);
}

std::shared_ptr<AdMobAd> DesktopAdMobSdk::CreateRewardedAd(const std::string& adUnitId) {
    return std::make_shared<AdMobAd>(*this, AdMobAd::Format::Rewarded, adUnitId);
}

void DesktopAdMobSdk::LoadAd(std::shared_ptr<AdMobAd> ad) {
    std::unique_lock lock(mutex_);
    ++loadRequests_;
    if (network_.scripted) {
        pendingLoads_.push_back(std::move(ad));
        return;
    }
    const auto outcome = network_.Decide(Uniform(random_), Uniform(random_));
    // Jittered and Post lock mutex_ themselves, so it has to be free by now.
    lock.unlock();
    Post(Jittered(network_.loadSeconds), [this, ad, outcome] { Settle(ad, outcome); });
}

// The ad may have been destroyed while its request was under way, hence the test here and again in
// DisplayBanner, which runs a frame step later. An unfilled request changes nothing: the ad simply
// stays not loaded.
void DesktopAdMobSdk::Settle(const std::shared_ptr<AdMobAd>& ad,
                             SimulatedAdNetwork::Outcome outcome) {
    if (ad->IsDestroyed() || outcome != SimulatedAdNetwork::Outcome::Filled) {
        return;
    }
    ad->SetLoaded(true);
    if (ad->GetFormat() == AdMobAd::Format::Banner) {
        ExecuteInUpdate([this, ad] { DisplayBanner(ad); });
    }
}

void DesktopAdMobSdk::DisplayBanner(const std::shared_ptr<AdMobAd>& banner) {
    if (!banner->IsDestroyed()) {
        displayedBanner_ = banner;
        EnsureOverlay().ShowBanner(banner->Position());
    }
}

void DesktopAdMobSdk::HideBanner(AdMobAd& banner) {
    // A banner that another has replaced on the strip must not hide its successor.
    if (displayedBanner_.lock().get() == &banner) {
        if (AdOverlay* overlay = overlay_.Get()) {
            overlay->HideBanner();
        }
    }
}

void DesktopAdMobSdk::ShowAd(std::shared_ptr<AdMobAd> ad) {
    AdOverlay& overlay = EnsureOverlay();
    AdOverlay::Presentation presentation;
    presentation.rewarded = ad->GetFormat() == AdMobAd::Format::Rewarded;
    presentation.seconds = network_.videoSeconds;
    presentation.onRewardEarned = [this, ad] { Post(0.0, [ad] { ad->ReportUserEarnedReward(); }); };
    presentation.onClosed = [this, ad](bool) {
        adOnScreen_.reset();
        Post(0.0, [ad] { ad->ReportClosed(); });
    };
    if (overlay.Present(std::move(presentation))) {
        adOnScreen_ = std::move(ad);
    }
}

void DesktopAdMobSdk::CloseAdOnScreen(bool watchedToEnd) {
    if (AdOverlay* overlay = overlay_.Get()) {
        overlay->EndAsViewer(watchedToEnd);
    }
}

AdOverlay& DesktopAdMobSdk::EnsureOverlay() {
    if (!overlay_) {
        overlay_ = &AdOverlay::Create(network_.name);
    }
    return *overlay_;
}

int DesktopAdMobSdk::LoadRequestCount() const {
    std::lock_guard lock(mutex_);
    return loadRequests_;
}

bool DesktopAdMobSdk::InitializationPending() const {
    std::lock_guard lock(mutex_);
    return static_cast<bool>(pendingInitialization_);
}

void DesktopAdMobSdk::CompleteInitialization() {
    std::function<void()> onInitialized;
    {
        std::lock_guard lock(mutex_);
        onInitialized = std::exchange(pendingInitialization_, nullptr);
    }
    if (onInitialized) {
        Post(0.0, std::move(onInitialized));
    }
}

int DesktopAdMobSdk::PendingLoadCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(pendingLoads_.size());
}

void DesktopAdMobSdk::SettleLoads(bool filled) {
    std::vector<std::shared_ptr<AdMobAd>> settling;
    {
        std::lock_guard lock(mutex_);
        // Takes the whole batch, so a load requested after this waits for the next call.
        settling.swap(pendingLoads_);
    }
    const auto outcome =
        filled ? SimulatedAdNetwork::Outcome::Filled : SimulatedAdNetwork::Outcome::NoFill;
    for (auto& ad : settling) {
        Post(0.0, [this, ad, outcome] { Settle(ad, outcome); });
    }
}

void DesktopAdMobSdk::WaitForReports() {
    if (!kOwnThread) {
        RunDueJobs();
        return;
    }
    std::unique_lock lock(mutex_);
    // Idle means no job is running and none is due; jobs with a later due time are not waited for.
    // Called from inside a job this would not return, as working_ stays true until that job ends.
    idle_.wait(lock, [this] {
        return !working_ && (jobs_.empty() || jobs_.begin()->first > Clock::now());
    });
}

void DesktopAdMobSdk::Post(double delaySeconds, std::function<void()> work) {
    const auto due = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                        std::chrono::duration<double>(delaySeconds));
    {
        std::lock_guard lock(mutex_);
        jobs_.emplace(due, std::move(work));
    }
    wake_.notify_one();
}

double DesktopAdMobSdk::Jittered(double seconds) {
    std::lock_guard lock(mutex_);
    // The factor runs from 0.75 to 1.25, so 2 seconds become 1.5 to 2.5.
    return seconds * (0.75 + 0.5 * Uniform(random_));
}

void DesktopAdMobSdk::RunThread() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (jobs_.empty()) {
            idle_.notify_all();
            wake_.wait(lock);
            continue;
        }
        auto next = jobs_.begin();
        if (next->first > Clock::now()) {
            idle_.notify_all();
            // Post wakes this early, and the loop then looks at the front again, as the new job
            // may be due sooner.
            wake_.wait_until(lock, next->first);
            continue;
        }
        std::function<void()> work = std::move(next->second);
        jobs_.erase(next);
        working_ = true;
        // A job may call Post, which takes mutex_. working_ tells WaitForReports that a job
        // already off the queue is still running.
        lock.unlock();
        work();
        lock.lock();
        working_ = false;
    }
    idle_.notify_all();
}

void DesktopAdMobSdk::RunDueJobs() {
    std::unique_lock lock(mutex_);
    // The clock is read again on each pass, so a job posted without delay by another job still
    // runs in this call.
    while (!jobs_.empty() && jobs_.begin()->first <= Clock::now()) {
        std::function<void()> work = std::move(jobs_.begin()->second);
        jobs_.erase(jobs_.begin());
        lock.unlock();
        work();
        lock.lock();
    }
}

}  // namespace engine
