#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/scenes/ScreenKit.h"
#include "game/scenes/ViewTemplates.h"
#include "game/ui/DailyRewardViewController.h"

namespace Tarnwick {

namespace {

using engine::RectTransform;

RectTransform* RectOf(engine::Component& component) {
    return component.gameObject().GetComponent<RectTransform>();
}

}  // namespace

// A card with the calendar's place for its day cells, the reward due next, and below it
// either the claim button or the count-down (they share one place).
engine::Template DailyRewardViewTemplate() {
    return {
        "DailyRewardView", [](engine::GameObject& root) {
            ScreenKit::ViewRoot(root);
            auto& view = root.AddComponent<DailyRewardViewController>();
            view.canvasGroup = &root.AddComponent<engine::CanvasGroup>();
            engine::Transform& screen = root.transform();
            ScreenKit::Fill(screen, "Shade")
                .gameObject()
                .AddComponent<engine::UiImage>()
                .SetColor(ScreenKit::kShade);
            view.totalCoinsText = &ScreenKit::CoinCounter(screen, "Coins", {1, 1}, {-210, -110});
            engine::UiImage& card =
                ScreenKit::Panel(screen, "Card", {0.5f, 0.5f}, {0, -40}, {920, 1400});
            engine::Transform& inside = card.transform();
            ScreenKit::Label(inside, "Title", "DAILY REWARD", 88, {0.5f, 1.0f}, {0, -90},
                             {860, 120}, ScreenKit::kGold);
            view.dailyrewardItemsPanelTrans = &ScreenKit::Group(inside, "Daily Reward Items Panel",
                                                                {0.5f, 0.5f}, {0, 200}, {820, 640});
            ScreenKit::Label(inside, "Next Reward", "Next reward", 48, {0.5f, 0.0f}, {0, 440},
                             {800, 70});
            view.rewardCoinText = &ScreenKit::Label(inside, "Reward Coins", "0", 90, {0.5f, 0.0f},
                                                    {0, 350}, {600, 120}, ScreenKit::kOrange);
            view.claimButtonTrans = RectOf(
                ScreenKit::IconButton(inside, "Claim Button", "\u2713", "CLAIM", ScreenKit::kGreen,
                                      {0.5f, 0.0f}, {0, 180}, {520, 170}));
            view.claimButtonTrans->gameObject().GetComponent<engine::Button>()->onClick.Subscribe(
                &view, &DailyRewardViewController::OnClickClaimButton);
            engine::UiImage& counting =
                ScreenKit::Panel(inside, "Counting Panel", {0.5f, 0.0f}, {0, 180}, {520, 150},
                                 {0.93f, 0.94f, 0.98f, 1}, 75);
            counting.ClearShadow();
            view.countingPanelTrans = RectOf(counting);
            view.nextRewardTimeText = &ScreenKit::Label(counting.transform(), "Time", "", 64,
                                                        {0.5f, 0.5f}, {0, 0}, {500, 130});
            view.freeCoinsButton =
                &ScreenKit::IconButton(screen, "Free Coins Button", "\u25B6", "FREE COINS",
                                       ScreenKit::kOrange, {0.5f, 0.0f}, {0, 110}, {560, 150});
            ScreenKit::IconButton(inside, "Close Button", "\u2715", "", ScreenKit::kPink,
                                  {1.0f, 1.0f}, {-30, -30}, {130, 130})
                .onClick.Subscribe(&view, &DailyRewardViewController::OnClickCloseButton);
        }};
}

}  // namespace Tarnwick
