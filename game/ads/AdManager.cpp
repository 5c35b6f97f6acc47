#include "game/ads/AdManager.h"

#include "game/ads/AdmobController.h"
#include "game/ads/IngameLevel.h"
#include "game/ads/UnityAdController.h"
#include "game/services/CoinManager.h"
#include "game/services/ServicesManager.h"
#include "game/ui/ViewManager.h"

namespace Tarnwick {

namespace {

CoinManager& Coins() {
    return *ServicesManager::Instance()->CoinManager();
}

}  // namespace

void AdManager::OnEnable() {
    IngameStateChanged.Subscribe(this, &AdManager::IngameManager_IngameStateChanged);
}

void AdManager::OnDisable() {
    IngameStateChanged.Unsubscribe(this, &AdManager::IngameManager_IngameStateChanged);
}

void AdManager::Start() {
    for (const InterstitialAdConfiguration& rule : listInterstitialAdConfiguration) {
        listIngameStateNumber.push_back(rule.IngameStateAmountWhenShowingAd());
    }
    if (bannerAdType == BannerAdType::ADMOB) {
        admobController->ShowBannerAd(delayTimeWhenShowingBannerAd);
    } else if (bannerAdType == BannerAdType::UNITY) {
        unityAdController->ShowBanner(delayTimeWhenShowingBannerAd);
    }
}

void AdManager::IngameManager_IngameStateChanged(IngameState ingameState) {
    for (std::size_t i = 0; i < listInterstitialAdConfiguration.size(); ++i) {
        const InterstitialAdConfiguration& rule = listInterstitialAdConfiguration[i];
        if (ingameState != rule.IngameStateWhenShowingAd()) {
            continue;
        }
        // A rule of amount 0 counts below 0 and never fires.
        if (--listIngameStateNumber[i] != 0) {
            continue;
        }
        listIngameStateNumber[i] = rule.IngameStateAmountWhenShowingAd();
        ShowInterstitialFrom(rule.ListInterstitialAdType(), rule.DelayTimeWhenShowingAd());
    }
}

void AdManager::ShowInterstitialFrom(const std::vector<InterstitialAdType>& networks, float delay) {
    for (InterstitialAdType network : networks) {
        if (network == InterstitialAdType::UNITY && unityAdController->IsInterstitialAdReady()) {
            unityAdController->ShowInterstitialAd(delay);
            return;
        }
        if (network == InterstitialAdType::ADMOB && admobController->IsInterstitialAdReady()) {
            admobController->ShowInterstitialAd(delay);
            return;
        }
    }
}

bool AdManager::IsRewardedVideoAdReady() {
    for (RewardedAdType network : listRewardedAdType) {
        const bool ready = network == RewardedAdType::UNITY ? unityAdController->IsRewardedAdReady()
                                                            : admobController->IsRewardedAdReady();
        if (ready) {
            readyAdType = network;
            return true;
        }
    }
    return false;
}

void AdManager::ShowRewardedVideoAd() {
    if (readyAdType == RewardedAdType::ADMOB) {
        admobController->ShowRewardedAd(delayTimeWhenShowingRewardedAd);
    } else {
        unityAdController->ShowRewardedAd(delayTimeWhenShowingRewardedAd);
    }
}

void AdManager::OnRewardedVideoClosed(bool isFinishedVideo) {
    isRewarded = isFinishedVideo;
    isCalledback = true;
}

void AdManager::Update() {
    if (isCalledback) {
        isCalledback = false;
        HandleRewardedResult();
    }
}

void AdManager::HandleRewardedResult() {
    const ViewManager* views = ViewManager::Instance();
    const ViewType activeView = views ? views->ActiveViewType() : ViewType::HOME_VIEW;
    IngameLevel* level = IngameLevel::Current();
    if (isRewarded) {
        if (activeView == ViewType::DAILY_REWARD_VIEW) {
            CoinManager& coins = Coins();
            coins.IncreaseTotalCoins(coins.GetRewardedCoins(), delayTimeWhenRewardingCoins);
        } else if (level && level->GetIngameState() == IngameState::Ingame_Revive) {
            level->SetContinueGame();
        } else {
            CoinManager& coins = Coins();
            coins.IncreaseCollectedCoins(coins.CollectedCoins(), delayTimeWhenRewardingCoins);
        }
        return;
    }
    if (activeView == ViewType::REVIVE_VIEW && level &&
        level->GetIngameState() == IngameState::Ingame_Revive) {
        level->GameOver();
    }
}

}  // namespace Tarnwick
