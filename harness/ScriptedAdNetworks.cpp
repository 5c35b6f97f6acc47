/*
 * Drives both scripted ad SDKs from the frame loop: BeginFrame completes initializations, counts
 * down pending loads and settles them, and EndFrame waits for AdMob's reports. AdMob is handled
 * before Unity, and both draw from random_, so that order is part of what a seed reproduces.
 */
#include "harness/ScriptedAdNetworks.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "game/ads/AdSettings.h"

namespace Tarnwick {

namespace {

constexpr double kFramesPerSecond = 60.0;

engine::SimulatedAdNetwork Scripted(engine::SimulatedAdNetwork network, uint64_t seed) {
    network.scripted = true;
    network.seed = seed;
    return network;
}

int FramesOf(double seconds) {
    // 1.5 s gives 90 frames. The minimum of 1 matters: from 0, the countdown in Due would step to
    // -1 and start over without ever being due.
    return std::max(1, static_cast<int>(std::lround(seconds * kFramesPerSecond)));
}

}  // namespace

ScriptedAdNetworks::ScriptedAdNetworks(const AdSettings& settings, uint64_t seed)
    : admob_(Scripted(settings.admobNetwork, seed)),
      unity_(Scripted(settings.unityNetwork, seed),
             std::set<std::string>{settings.unityRewardedPlacement}),
      random_(seed),
      simulated_(settings.simulated),
      admobLoadFrames_(FramesOf(settings.admobNetwork.loadSeconds)),
      unityLoadFrames_(FramesOf(settings.unityNetwork.loadSeconds)) {
    engine::AdMobSdk::SetCurrent(&admob_);
    engine::UnityAdsSdk::SetCurrent(&unity_);
}

ScriptedAdNetworks::~ScriptedAdNetworks() {
    // Clears the current SDK only if it is still this one, so a later replacement stays in place.
    if (engine::AdMobSdk::Current() == &admob_) {
        engine::AdMobSdk::SetCurrent(nullptr);
    }
    if (engine::UnityAdsSdk::Current() == &unity_) {
        engine::UnityAdsSdk::SetCurrent(nullptr);
    }
}

bool ScriptedAdNetworks::Due(int pendingLoads, int& framesLeft, int loadFrames) {
    if (pendingLoads == 0) {
        framesLeft = -1;
        return false;
    }
    if (framesLeft < 0) {
        framesLeft = loadFrames;
    }
    // With loadFrames 3, the calls leave 2, 1 and 0, so the third is due.
    return --framesLeft == 0;
}

bool ScriptedAdNetworks::DrawFilled(const engine::SimulatedAdNetwork& network) {
    if (!simulated_) {
        return false;
    }
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    // Both numbers are drawn before deciding, so each decision takes two draws whatever its
    // outcome.
    const double failure = uniform(random_);
    const double fill = uniform(random_);
    return network.Decide(failure, fill) == engine::SimulatedAdNetwork::Outcome::Filled;
}

void ScriptedAdNetworks::BeginFrame() {
    if (admob_.InitializationPending()) {
        admob_.CompleteInitialization();
    }
    if (unity_.InitializationPending()) {
        unity_.SettleInitialization(true);
    }
    if (Due(admob_.PendingLoadCount(), admobFramesLeft_, admobLoadFrames_)) {
        admob_.SettleLoads(DrawFilled(admob_.Network()));
        admobFramesLeft_ = -1;
    }
    if (Due(unity_.PendingLoadCount(), unityFramesLeft_, unityLoadFrames_)) {
        unity_.SettleLoads(DrawFilled(unity_.Network()));
        unityFramesLeft_ = -1;
    }
    // Banner requests have no countdown: a changed count is settled in the frame that notices it,
    // with one decision.
    if (unity_.BannerLoadRequestCount() != unityBannerRequests_) {
        unityBannerRequests_ = unity_.BannerLoadRequestCount();
        unity_.SettleBannerLoads(DrawFilled(unity_.Network()));
    }
}

void ScriptedAdNetworks::EndFrame() {
    admob_.WaitForReports();
}

}  // namespace Tarnwick
