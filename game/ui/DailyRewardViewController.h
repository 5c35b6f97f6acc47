#pragma once

#include "game/ui/BaseViewController.h"

namespace engine {
class Button;
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace engine

namespace Tarnwick {

// The daily reward calendar (DAILY_REWARD_VIEW): the coins of the reward due next, and a
// claim button when it can be taken now or a count-down to the moment it can.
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

    DailyRewardViewController() : BaseViewController(ViewType::DAILY_REWARD_VIEW) {}

    void OnShow() override;
    void OnClose() override;

    void OnClickClaimButton();
    void OnClickCloseButton();

protected:
    void Update() override;

private:
    int shownTotalCoins_ = kNothingShown;
};

}  // namespace Tarnwick
