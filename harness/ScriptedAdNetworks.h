#pragma once

#include <cstdint>
#include <random>

#include "engine/core/EngineSystem.h"
#include "engine/platform/DesktopAdMobSdk.h"
#include "engine/platform/DesktopUnityAdsSdk.h"

namespace Tarnwick {

struct AdSettings;

// The ad networks of a run without a window (the headless program, the bot's tests): both
// desktop SDKs in their scripted form, with this system playing the network behind them. It
// brings both SDKs up when they ask, and settles each batch of ad requests `loadSeconds` of
// 1/60 s frames after it was made, filled or not as the settings' fill and failure rates say,
// drawn from its own seeded source (never filled when the settings turn the simulation off). So a
// seeded run gets the same ads in the same frames every time, and the game's own random draws are
// left alone.
//
// It makes both SDKs the current ones while it lives; create it once the engine exists and
// before the services wake, add it to the engine, and destroy it after the scenes are gone
// and before the engine.
class ScriptedAdNetworks : public engine::EngineSystem {
public:
    ScriptedAdNetworks(const AdSettings& settings, uint64_t seed);
    ~ScriptedAdNetworks() override;
    ScriptedAdNetworks(const ScriptedAdNetworks&) = delete;
    ScriptedAdNetworks& operator=(const ScriptedAdNetworks&) = delete;

    engine::DesktopAdMobSdk& Admob() { return admob_; }
    engine::DesktopUnityAdsSdk& Unity() { return unity_; }

    void BeginFrame() override;
    // The AdMob SDK reports on its own thread: waiting for it here puts every report of this
    // frame at the start of the next one.
    void EndFrame() override;

private:
    // Counts down the frames a pending batch has left; true when it is due now.
    static bool Due(int pendingLoads, int& framesLeft, int loadFrames);
    bool DrawFilled(const engine::SimulatedAdNetwork& network);

    engine::DesktopAdMobSdk admob_;
    engine::DesktopUnityAdsSdk unity_;
    std::mt19937_64 random_;
    bool simulated_;
    int admobLoadFrames_;
    int unityLoadFrames_;
    int admobFramesLeft_ = -1;
    int unityFramesLeft_ = -1;
    int unityBannerRequests_ = 0;
};

}  // namespace Tarnwick
