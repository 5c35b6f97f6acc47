/*
 * Decides when ads are shown and turns watched rewarded videos into revives or coins. State
 * changes drive one countdown per interstitial rule, while a rewarded request moves from readiness
 * check to show, to the closed report, to settlement. The report only raises flags, so the paying
 * runs from Update or from a screen that settles early. One request is remembered at a time, and
 * settling clears it before anything is paid.
 */
#include "game/ads/AdManager.h"

#include "game/ads/AdmobController.h"
#include "game/ads/IngameLevel.h"
#include "game/ads/UnityAdController.h"
#include "game/services/CoinManager.h"
#include "game/services/ServicesManager.h"
#include "game/ui/EndGameViewController.h"
#include "game/ui/ViewManager.h"

namespace Tarnwick {

namespace {

// The instance is dereferenced unchecked, so the ServicesManager must exist whenever coins are
// captured or paid.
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
    // The countdowns pair with the rules by index, so the rule list must keep its size and order
    // from here on.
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
        // With an amount of 3 the countdown goes 2, 1, 0, and the third entry restarts it at 3.
        // The restart happens even if no network turns out to be ready, so a missed interstitial
        // waits a full round.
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
            // Remembered because ShowRewardedVideoAd shows from this network without asking again.
            readyAdType = network;
            return true;
        }
    }
    return false;
}

void AdManager::ShowRewardedVideoAd(RewardedVideoReward reward) {
    hasRequest_ = true;
    requestedReward_ = reward;
    // The amount is fixed at the press, since the collected coins may change before the video
    // closes: 40 collected now pays 40 more later.
    coinsToDouble_ = reward == RewardedVideoReward::DOUBLE_COINS ? Coins().CollectedCoins() : 0;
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
    SettleRewardedVideo();
}

void AdManager::SettleRewardedVideo() {
    if (isCalledback) {
        // Lowered before handling, so an early settle by a screen leaves nothing for the Update
        // that follows.
        isCalledback = false;
        HandleRewardedResult();
    }
}

// The request is used up by its report, watched or not: it pays at most once.
void AdManager::HandleRewardedResult() {
    if (!hasRequest_) {
        return;
    }
    hasRequest_ = false;
    if (isRewarded) {
        PayRewardedVideo(requestedReward_);
        return;
    }
    // An unwatched revive ends the level only while the offer is still open, so a level that has
    // already moved on is not ended by a late report.
    IngameLevel* level = IngameLevel::Current();
    if (requestedReward_ == RewardedVideoReward::REVIVE && level &&
        level->GetIngameState() == IngameState::Ingame_Revive) {
        level->GameOver();
    }
}

void AdManager::PayRewardedVideo(RewardedVideoReward reward) {
    switch (reward) {
        case RewardedVideoReward::REVIVE:
            if (IngameLevel* level = IngameLevel::Current();
                level && level->GetIngameState() == IngameState::Ingame_Revive) {
                level->SetContinueGame();
            }
            break;
        case RewardedVideoReward::DOUBLE_COINS:
            PayDoubledCoins();
            break;
        case RewardedVideoReward::FREE_COINS: {
            CoinManager& coins = Coins();
            coins.IncreaseTotalCoins(coins.GetRewardedCoins(), delayTimeWhenRewardingCoins);
            break;
        }
    }
}

// Coins still waiting on the end-game screen are counted up there, and its claim brings them
// in; once claimed (or the screen gone) the doubling has nowhere to wait and goes to the wallet.
void AdManager::PayDoubledCoins() {
    // The view manager itself may be absent, which counts as no end-game screen.
    const ViewManager* views = ViewManager::Instance();
    const EndGameViewController* endGame = views ? views->EndGameViewController() : nullptr;
    CoinManager& coins = Coins();
    if (endGame != nullptr && endGame->CollectedCoinsWaiting()) {
        coins.IncreaseCollectedCoins(coinsToDouble_, delayTimeWhenRewardingCoins);
    } else {
        coins.IncreaseTotalCoins(coinsToDouble_, delayTimeWhenRewardingCoins);
    }
}

}  // namespace Tarnwick
