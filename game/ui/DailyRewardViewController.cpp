#include "game/ui/DailyRewardViewController.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/services/CoinManager.h"
#include "game/services/DailyRewardManager.h"
#include "game/services/ServicesManager.h"
#include "game/ui/Utilities.h"
#include "game/ui/ViewManager.h"

namespace Tarnwick {

namespace {

DailyRewardManager& Rewards() {
    return *ServicesManager::Instance()->DailyRewardManager();
}

}  // namespace

// The day cells come with the daily reward screen's own work; the free-coins button waits for
// ad orchestration and stays disabled until then.
void DailyRewardViewController::OnShow() {
    FadeInCanvasGroup(*canvasGroup, 0.75f, 0.0f);
    rewardCoinText->SetText(std::to_string(Rewards().GetCoinAmountOfCurrentDailyReward()));
    freeCoinsButton->SetInteractable(false);
}

void DailyRewardViewController::OnClose() {
    canvasGroup->SetAlpha(0.0f);
    gameObject().SetActive(false);
}

void DailyRewardViewController::Update() {
    const int seconds = Rewards().TimeRemainsTillNextReward();
    countingPanelTrans->gameObject().SetActive(seconds > 0);
    claimButtonTrans->gameObject().SetActive(seconds <= 0);
    if (seconds > 0) {
        nextRewardTimeText->SetText(Utilities::SecondsToTimeFormat(seconds));
    }
    ShowCount(*totalCoinsText, ServicesManager::Instance()->CoinManager()->TotalCoins(),
              shownTotalCoins_);
}

void DailyRewardViewController::OnClickClaimButton() {
    PlayButtonSound();
    const int amount = Rewards().GetCoinAmountOfCurrentDailyReward();
    ServicesManager::Instance()->CoinManager()->IncreaseTotalCoins(amount, 0.25f);
    Rewards().HandleClaimedCurrentDailyReward();
    rewardCoinText->SetText(std::to_string(Rewards().GetCoinAmountOfCurrentDailyReward()));
}

void DailyRewardViewController::OnClickCloseButton() {
    PlayButtonSound();
    ViewManager::Instance()->OnShowView(ViewType::HOME_VIEW);
}

}  // namespace Tarnwick
