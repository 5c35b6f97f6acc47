#pragma once

#include <string>

#include "engine/platform/BannerPosition.h"

namespace engine {

enum class UnityAdsInitializationError { InternalError, InvalidArgument, AdBlockerDetected };
enum class UnityAdsLoadError { Initialize, Internal, InvalidArgument, NoFill, Timeout };
enum class UnityAdsShowError {
    NotInitialized,
    NotReady,
    VideoPlayerError,
    InvalidArgument,
    NoConnection,
    AlreadyShowing,
    InternalError
};
enum class UnityAdsShowCompletionState { Skipped, Completed, Unknown };

// The listeners the Unity Ads SDK reports to. They are called on the main thread.
class UnityAdsInitializationListener {
public:
    virtual ~UnityAdsInitializationListener() = default;
    virtual void OnInitializationComplete() = 0;
    virtual void OnInitializationFailed(UnityAdsInitializationError error,
                                        const std::string& message) = 0;
};

class UnityAdsLoadListener {
public:
    virtual ~UnityAdsLoadListener() = default;
    virtual void OnUnityAdsAdLoaded(const std::string& placementId) = 0;
    virtual void OnUnityAdsFailedToLoad(const std::string& placementId, UnityAdsLoadError error,
                                        const std::string& message) = 0;
};

class UnityAdsShowListener {
public:
    virtual ~UnityAdsShowListener() = default;
    virtual void OnUnityAdsShowFailure(const std::string& placementId, UnityAdsShowError error,
                                       const std::string& message) = 0;
    virtual void OnUnityAdsShowStart(const std::string& placementId) = 0;
    virtual void OnUnityAdsShowClick(const std::string& placementId) = 0;
    virtual void OnUnityAdsShowComplete(const std::string& placementId,
                                        UnityAdsShowCompletionState state) = 0;
};

// The Unity Ads SDK, as the game uses it: placements identified by name are loaded and shown,
// and every outcome comes back to a listener on the main thread, in a later frame than the
// call. A placement that has loaded can be shown once; it must be loaded again after that.
//
// The SDK in force is UnityAdsSdk::Current(): the one set with SetCurrent (tests and headless
// runs set a scripted one), else none, and the caller makes its own desktop SDK.
class UnityAdsSdk {
public:
    virtual ~UnityAdsSdk() = default;

    virtual void Initialize(const std::string& gameId, bool testMode,
                            UnityAdsInitializationListener* listener) = 0;
    virtual bool IsInitialized() const = 0;
    virtual void Load(const std::string& placementId, UnityAdsLoadListener* listener) = 0;
    virtual void Show(const std::string& placementId, UnityAdsShowListener* listener) = 0;

    // The banner.
    virtual bool IsBannerLoaded() const = 0;
    virtual void LoadBanner(const std::string& placementId) = 0;
    virtual void SetBannerPosition(BannerPosition position) = 0;
    virtual void ShowBanner(const std::string& placementId) = 0;
    virtual void HideBanner() = 0;

    // Drops every report still due to `listener` (an object that is going away).
    virtual void RemoveListener(const void* listener) = 0;

    static UnityAdsSdk* Current();
    // The caller keeps ownership; nullptr clears it.
    static void SetCurrent(UnityAdsSdk* sdk);
};

}  // namespace engine
