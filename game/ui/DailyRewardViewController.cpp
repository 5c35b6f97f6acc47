/*
 * Runs the daily reward screen: a calendar of day cells, a countdown or a claim button, and a
 * button that trades a rewarded video for coins. The cells are built from the reward configuration
 * on the first show and kept for later ones. Their marks are refreshed on each show, after a claim
 * and when the reward cycle restarts. The reward manager decides when and how much to pay; this
 * view polls it each frame and passes the coins to the coin manager.
 */
#include "game/ui/DailyRewardViewController.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/AdManager.h"
#include "game/services/CoinManager.h"
#include "game/services/DailyRewardManager.h"
#include "game/services/ServicesManager.h"
#include "game/ui/DailyRewardItemController.h"
#include "game/ui/Utilities.h"
#include "game/ui/ViewManager.h"

namespace Tarnwick {

namespace {

DailyRewardManager& Rewards() {
    return *ServicesManager::Instance()->DailyRewardManager();
}

// The day cells sit in rows of three, centred in their panel, the first day at the top left.
constexpr int kCellsPerRow = 3;
constexpr engine::Vec2 kCellSpacing{270.0f, 205.0f};

// Offsets count from the middle cell of a three by three grid: index 0 gives (-270, 205), index 4
// gives (0, 0) and index 5 gives (270, 0).
engine::Vec2 CellPosition(int index) {
    const int column = index % kCellsPerRow;
    const int row = index / kCellsPerRow;
    return {(column - 1) * kCellSpacing.x, (1 - row) * kCellSpacing.y};
}

}  // namespace

// Subscribed from Awake to OnDestroy rather than from show to close, so a restart is not tied to
// the screen being open. Unsubscribing needs the same object and method pair.
void DailyRewardViewController::Awake() {
    DailyRewardManager::CycleRestarted.Subscribe(
        this, &DailyRewardViewController::UpdateClaimedPanelOfAllItems);
}

void DailyRewardViewController::OnDestroy() {
    DailyRewardManager::CycleRestarted.Unsubscribe(
        this, &DailyRewardViewController::UpdateClaimedPanelOfAllItems);
}

void DailyRewardViewController::OnShow() {
    FadeInCanvasGroup(*canvasGroup, 0.75f, 0.0f);
    // An empty list means the cells were never built; without this test each show would add
    // another set on top of the first.
    if (listDailyRewardItemController.empty()) {
        CreateDailyRewardItems();
    }
    UpdateClaimedPanelOfAllItems();
    rewardCoinText->SetText(std::to_string(Rewards().GetCoinAmountOfCurrentDailyReward()));
    // Readiness is read only here, so an ad that becomes ready while the screen is open enables
    // the button at the next show.
    freeCoinsButton->SetInteractable(
        ServicesManager::Instance()->AdManager()->IsRewardedVideoAdReady());
}

void DailyRewardViewController::CreateDailyRewardItems() {
    for (const DailyRewardConfiguration& day : Rewards().DailyRewardConfigurations()) {
        engine::GameObject& cell = engine::Instantiate(dailyRewardItemControllerPrefab,
                                                       engine::kVec3Zero, engine::kQuatIdentity);
        cell.transform().SetParent(&dailyrewardItemsPanelTrans->transform());
        auto& rect = *cell.GetComponent<engine::RectTransform>();
        rect.SetLocalScale(engine::kVec3One);
        // The list's size before the push below is this cell's index, so the order of the
        // configurations decides the layout.
        rect.SetAnchoredPosition(
            CellPosition(static_cast<int>(listDailyRewardItemController.size())));
        auto& item = *cell.GetComponent<DailyRewardItemController>();
        item.OnSetup(day.DayType(), day.CoinAmount());
        listDailyRewardItemController.push_back(&item);
    }
}

// Does nothing while the list is empty, so a cycle restart before the first show is harmless.
void DailyRewardViewController::UpdateClaimedPanelOfAllItems() {
    for (DailyRewardItemController* item : listDailyRewardItemController) {
        item->HandleClaimedPanel();
    }
}

void DailyRewardViewController::OnClose() {
    canvasGroup->SetAlpha(0.0f);
    gameObject().SetActive(false);
}

void DailyRewardViewController::Update() {
    const int seconds = Rewards().TimeRemainsTillNextReward();
    // Exactly one of the two panels shows: at 0 seconds or less the countdown gives way to the
    // claim button.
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
    // A second press handled before this frame's update hides the button finds the reward
    // claimed already, and pays nothing.
    if (Rewards().TimeRemainsTillNextReward() > 0) {
        return;
    }
    // Read before the claim is recorded, because the same call afterwards supplies the amount
    // shown for the next reward.
    const int amount = Rewards().GetCoinAmountOfCurrentDailyReward();
    ServicesManager::Instance()->CoinManager()->IncreaseTotalCoins(amount, 0.25f);
    Rewards().HandleClaimedCurrentDailyReward();
    rewardCoinText->SetText(std::to_string(Rewards().GetCoinAmountOfCurrentDailyReward()));
    // The cells read the stored count of claimed days, so this must follow the recording of the
    // claim for the mark and frame to move on.
    UpdateClaimedPanelOfAllItems();
}

// The video's coins are paid by ad orchestration once it has been watched, even if this
// screen has been closed by then; the button stays off until the view is shown again.
void DailyRewardViewController::OnClickFreeCoinsButton() {
    PlayButtonSound();
    freeCoinsButton->SetInteractable(false);
    ServicesManager::Instance()->AdManager()->ShowRewardedVideoAd(RewardedVideoReward::FREE_COINS);
}

void DailyRewardViewController::OnClickCloseButton() {
    PlayButtonSound();
    ViewManager::Instance()->OnShowView(ViewType::HOME_VIEW);
}

}  // namespace Tarnwick
