#pragma once

#include <vector>

#include "engine/core/Template.h"
#include "game/ui/BaseViewController.h"

namespace engine {
class Button;
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace engine

namespace Tarnwick {

class DailyRewardItemController;

// The daily reward calendar (DAILY_REWARD_VIEW): one cell per day of the cycle with the days
// already claimed marked, the coins of the reward due next, and a claim button when it can be
// taken now or a count-down to the moment it can. The free-coins button asks ad orchestration
// for a rewarded video, which pays coins when watched to its end while this view is active; it
// can be pressed only when a video was ready as the view was shown, and only once per showing.
class DailyRewardViewController : public BaseViewController {
public:
    // Set by the template.
    engine::CanvasGroup* canvasGroup = nullptr;
    engine::RectTransform* dailyrewardItemsPanelTrans = nullptr;
    engine::RectTransform* countingPanelTrans = nullptr;
    engine::RectTransform* claimButtonTrans = nullptr;
    engine::Button* freeCoinsButton = nullptr;
    engine::Text* totalCoinsText = nullptr;
    engine::Text* rewardCoinText = nullptr;
    engine::Text* nextRewardTimeText = nullptr;
    engine::Template dailyRewardItemControllerPrefab;  // one day cell

    DailyRewardViewController() : BaseViewController(ViewType::DAILY_REWARD_VIEW) {}

    void OnShow() override;
    void OnClose() override;
    // As the close button.
    void OnBack() override { OnClickCloseButton(); }

    // Shows or hides the claimed mark of every day cell, in order. Also run when the cycle
    // starts again, whether the view is shown or not.
    void UpdateClaimedPanelOfAllItems();

    void OnClickClaimButton();
    void OnClickFreeCoinsButton();
    void OnClickCloseButton();

    // The day cells, in the cycle's order; made on the first show.
    const std::vector<DailyRewardItemController*>& ListDailyRewardItemController() const {
        return listDailyRewardItemController;
    }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void CreateDailyRewardItems();

    std::vector<DailyRewardItemController*> listDailyRewardItemController;
    int shownTotalCoins_ = kNothingShown;
};

}  // namespace Tarnwick
