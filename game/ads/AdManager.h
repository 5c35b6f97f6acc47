#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "game/ads/BannerAdType.h"
#include "game/ads/InterstitialAdConfiguration.h"
#include "game/ads/RewardedAdType.h"
#include "game/ads/RewardedVideoReward.h"
#include "game/level/IngameState.h"

namespace Tarnwick {

class AdmobController;
class UnityAdController;

// Ad orchestration: one banner when the services start, interstitials by counting the entries
// into chosen in-game states, and rewarded videos on request, each paying what it was asked
// for once it has been watched.
//
// A rewarded video takes two steps: a screen asks IsRewardedVideoAdReady() (which picks the
// network, `readyAdType`) and later ShowRewardedVideoAd(reward) with what the player pressed
// for. The reward is kept with the request, so the screen may be gone by the time the video
// closes. The adapter reports the closed video with OnRewardedVideoClosed, which only sets two
// flags; the next frame's update (or SettleRewardedVideo) pays the request once, when watched:
//   REVIVE        the level resumes, if it still waits on its revive offer; otherwise nothing
//                 (an offer that ended meanwhile is over, and is never paid as anything else)
//   DOUBLE_COINS  the level's coins at the press, once more: counted onto them while the
//                 end-game screen still holds them unclaimed, else straight into the wallet
//   FREE_COINS    GetRewardedCoins() into the wallet
// A revive video closed early while its offer waits ends the level; other early closes pay
// nothing. A report with no request kept (its request paid already) pays nothing.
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
    // Shows a rewarded video from readyAdType's network, for `reward`; a later request
    // replaces one whose video has not closed yet (one video is on screen at a time).
    void ShowRewardedVideoAd(RewardedVideoReward reward);
    // The adapters' report of a closed rewarded video; handled in the next frame.
    void OnRewardedVideoClosed(bool isFinishedVideo);
    // Handles a closed video's report now, if one is waiting: a screen about to pay out coins
    // calls it first, so that a doubling reported this frame is in what it pays.
    void SettleRewardedVideo();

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
    void PayRewardedVideo(RewardedVideoReward reward);
    void PayDoubledCoins();

    std::vector<int> listIngameStateNumber;
    RewardedAdType readyAdType = RewardedAdType::UNITY;
    bool isCalledback = false;
    bool isRewarded = false;
    // The request whose video is on its way, and for a doubling the level's coins at the press.
    bool hasRequest_ = false;
    RewardedVideoReward requestedReward_ = RewardedVideoReward::REVIVE;
    int coinsToDouble_ = 0;
};

}  // namespace Tarnwick
