#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "game/ads/BannerAdType.h"
#include "game/ads/InterstitialAdConfiguration.h"
#include "game/ads/RewardedAdType.h"
#include "game/level/IngameState.h"

namespace Tarnwick {

class AdmobController;
class UnityAdController;

// Ad orchestration: one banner when the services start, interstitials by counting the entries
// into chosen in-game states, and rewarded videos on request, paid out by what the screen and
// the level call for once the video has closed.
//
// A rewarded video takes two steps: a screen asks IsRewardedVideoAdReady() (which picks the
// network, `readyAdType`) and later ShowRewardedVideoAd(). The adapter reports the closed video
// with OnRewardedVideoClosed, which only sets two flags; the next frame's update reads them and
// grants the reward: free coins on the daily reward screen, a revive in the revive state,
// doubled level coins otherwise. A video closed early on the revive screen ends the level.
class AdManager : public engine::Component {
public:
    // Set per scene object.
    BannerAdType bannerAdType = BannerAdType::NONE;
    float delayTimeWhenShowingBannerAd = 0.5f;
    std::vector<InterstitialAdConfiguration> listInterstitialAdConfiguration;
    float delayTimeWhenShowingRewardedAd = 0.25f;
    float delayTimeWhenRewardingCoins = 0.5f;
    std::vector<RewardedAdType> listRewardedAdType;
    AdmobController* admobController = nullptr;
    UnityAdController* unityAdController = nullptr;

    // Walks listRewardedAdType in order; the first ready network becomes readyAdType and the
    // answer is true. With none ready: false, and readyAdType stays as it was.
    bool IsRewardedVideoAdReady();
    // Shows a rewarded video from readyAdType's network.
    void ShowRewardedVideoAd();
    // The adapters' report of a closed rewarded video; handled in the next frame.
    void OnRewardedVideoClosed(bool isFinishedVideo);

    RewardedAdType ReadyAdType() const { return readyAdType; }
    // The entries still to go before each rule's next interstitial.
    const std::vector<int>& ListIngameStateNumber() const { return listIngameStateNumber; }

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void IngameManager_IngameStateChanged(IngameState ingameState);
    // The first ready network of `networks` shows an interstitial after `delay`.
    void ShowInterstitialFrom(const std::vector<InterstitialAdType>& networks, float delay);
    void HandleRewardedResult();

    std::vector<int> listIngameStateNumber;
    RewardedAdType readyAdType = RewardedAdType::UNITY;
    bool isCalledback = false;
    bool isRewarded = false;
};

}  // namespace Tarnwick
