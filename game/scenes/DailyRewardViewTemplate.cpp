/*
 * Describes the daily reward screen as two templates, one for the screen and one for a single day
 * cell. A template pairs a name with a function that fills a game object: it adds the controller,
 * lays out the pieces with ScreenKit and stores pointers to them in the controller's fields. The
 * cell template is handed to the screen's controller together with the panel for the cells; no
 * cell is built here. Clicks go straight to the controller's methods.
 */
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/scenes/ScreenKit.h"
#include "game/scenes/ViewTemplates.h"
#include "game/ui/DailyRewardItemController.h"
#include "game/ui/DailyRewardViewController.h"

namespace Tarnwick {

namespace {

using engine::RectTransform;

// Goes through the owning game object, so a Button or a UiImage alike yields the rectangle that
// places it.
RectTransform* RectOf(engine::Component& component) {
    return component.gameObject().GetComponent<RectTransform>();
}

// One day cell: the day on top, its coins below, and over the coins the claimed mark, a green
// pill with a tick. A gold frame around the cell marks the day that is paid next.
engine::Template DailyRewardItemTemplate() {
    // The function captures nothing, so cells built from this template share no state through it.
    return {"Daily Reward Item", [](engine::GameObject& root) {
                root.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {0, 0}, {240, 180});
                auto& item = root.AddComponent<DailyRewardItemController>();
                engine::Transform& cell = root.transform();
                // The frame is 20 units larger than the card both ways, so 10 units of gold show
                // on each side. Its corner of 46 is the card's 36 plus those 10, which keeps the
                // two curves parallel.
                engine::UiImage& frame = ScreenKit::Panel(cell, "Next Frame", {0.5f, 0.5f}, {0, 0},
                                                          {260, 200}, ScreenKit::kGold, 46);
                frame.SetRaycastTarget(false);
                // The controller gets the game object and not the image, so the frame can be
                // switched as a whole.
                item.nextFrame = &frame.gameObject();
                engine::UiImage& card = ScreenKit::Panel(cell, "Card", {0.5f, 0.5f}, {0, 0},
                                                         {240, 180}, ScreenKit::kWhite, 36);
                card.ClearShadow();
                card.SetRaycastTarget(false);
                // Day and mark are placed from opposite edges of the 180 unit cell. The day covers
                // 110 to 170 above the bottom, the claimed mark 18 to 106, which leaves 4 units
                // between them.
                item.rewardDayTxt = &ScreenKit::Label(cell, "Day", "DAY 1", 40, {0.5f, 1.0f},
                                                      {0, -40}, {220, 60}, ScreenKit::kHint);
                // A corner of 26 is half of the side of 52, which rounds the square into a disc.
                engine::UiImage& coin = ScreenKit::Panel(cell, "Coin", {0.5f, 0.0f}, {-62, 62},
                                                         {52, 52}, ScreenKit::kGold, 26);
                coin.ClearShadow();
                coin.SetRaycastTarget(false);
                item.rewardedCoinTxt = &ScreenKit::Label(cell, "Coins", "0", 52, {0.5f, 0.0f},
                                                         {24, 62}, {150, 70}, ScreenKit::kOrange);
                // The mark covers the coins but not the day, so the claimed days still count up.
                engine::UiImage& claimed = ScreenKit::Panel(
                    cell, "Claimed Panel", {0.5f, 0.0f}, {0, 62}, {204, 88}, ScreenKit::kGreen, 44);
                claimed.ClearShadow();
                claimed.SetRaycastTarget(false);
                // The tick is a child of the green pill, so it appears and disappears with it.
                ScreenKit::Label(claimed.transform(), "Tick", "\u2713", 72, {0.5f, 0.5f}, {0, 0},
                                 {200, 88}, ScreenKit::kWhite);
                item.claimedPanel = &claimed.gameObject();
            }};
}

}  // namespace

// A card with the calendar's day cells, the reward due next, and below it
// either the claim button or the count-down (they share one place).
engine::Template DailyRewardViewTemplate() {
    return {
        "DailyRewardView", [](engine::GameObject& root) {
            ScreenKit::ViewRoot(root);
            // The controller is added before the pieces because the steps below write into its
            // fields.
            auto& view = root.AddComponent<DailyRewardViewController>();
            view.dailyRewardItemControllerPrefab = DailyRewardItemTemplate();
            view.canvasGroup = &root.AddComponent<engine::CanvasGroup>();
            // The shade hangs from the root and the rest from the safe area, so the darkening is
            // not cut back to that area.
            ScreenKit::Shade(root.transform());
            engine::Transform& screen = ScreenKit::SafeArea(root.transform()).transform();
            // The coins stand in the portrait column, like the other screens' counters, not in
            // the far corner of a wide window.
            engine::RectTransform& top =
                ScreenKit::Group(screen, "Top Panel", {0.5f, 1.0f}, {0, 0}, {1080, 220});
            // With the pivot on the top edge, like the anchor, the panel hangs its full 220 units
            // down into the screen. A centred pivot would put 110 of them above the edge.
            top.SetPivot({0.5f, 1.0f});
            view.totalCoinsText =
                &ScreenKit::CoinCounter(top.transform(), "Coins", {1, 0.5f}, {-210, 0});
            engine::UiImage& card =
                ScreenKit::Panel(screen, "Card", {0.5f, 0.5f}, {0, 30}, {920, 1300});
            engine::Transform& inside = card.transform();
            ScreenKit::Label(inside, "Title", "DAILY REWARD", 88, {0.5f, 1.0f}, {0, -80},
                             {860, 120}, ScreenKit::kOrange);
            // Nine cells of 240 by 180, the most days the range table allows, need 720 by 540 in
            // three rows of three. That leaves 100 units each way for the gaps.
            view.dailyrewardItemsPanelTrans = &ScreenKit::Group(inside, "Daily Reward Items Panel",
                                                                {0.5f, 0.5f}, {0, 200}, {820, 640});
            ScreenKit::Label(inside, "Next Reward", "Next reward", 48, {0.5f, 0.0f}, {0, 440},
                             {800, 70});
            view.rewardCoinText = &ScreenKit::Label(inside, "Reward Coins", "0", 90, {0.5f, 0.0f},
                                                    {0, 350}, {600, 120}, ScreenKit::kOrange);
            view.claimButtonTrans = RectOf(
                ScreenKit::IconButton(inside, "Claim Button", "\u2713", "CLAIM", ScreenKit::kGreen,
                                      {0.5f, 0.0f}, {0, 180}, {520, 170}));
            // The field keeps the rectangle, so the button is fetched back from the same game
            // object to be wired.
            view.claimButtonTrans->gameObject().GetComponent<engine::Button>()->onClick.Subscribe(
                &view, &DailyRewardViewController::OnClickClaimButton);
            // Anchor and offset repeat those of the claim button, so the two have to be moved
            // together. Nothing here hides either of them.
            engine::UiImage& counting =
                ScreenKit::Panel(inside, "Counting Panel", {0.5f, 0.0f}, {0, 180}, {520, 150},
                                 {0.93f, 0.94f, 0.98f, 1}, 75);
            counting.ClearShadow();
            view.countingPanelTrans = RectOf(counting);
            view.nextRewardTimeText = &ScreenKit::Label(counting.transform(), "Time", "", 64,
                                                        {0.5f, 0.5f}, {0, 0}, {500, 130});
            // A child of the screen and not of the card. On a screen 1920 units high the card ends
            // 340 above the bottom and this button at 325, so they do not touch.
            view.freeCoinsButton =
                &ScreenKit::VideoButton(screen, "Free Coins Button", "FREE COINS",
                                        ScreenKit::kOrange, {0.5f, 0.0f}, {0, 250}, {640, 150});
            view.freeCoinsButton->onClick.Subscribe(
                &view, &DailyRewardViewController::OnClickFreeCoinsButton);
            // The centre lies 30 units inside the card's corner and the button is 130 wide, so it
            // juts out 35 units. No controller field keeps it, as just its click matters.
            ScreenKit::IconButton(inside, "Close Button", "\u2715", "", ScreenKit::kPink,
                                  {1.0f, 1.0f}, {-30, -30}, {130, 130})
                .onClick.Subscribe(&view, &DailyRewardViewController::OnClickCloseButton);
        }};
}

}  // namespace Tarnwick
