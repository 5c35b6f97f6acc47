#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/scenes/ScreenKit.h"
#include "game/scenes/ViewTemplates.h"
#include "game/ui/ReviveViewController.h"

namespace Tarnwick {

// A shaded screen with a card: the offer, the time bar and its count-down, the pulsing
// revive button and a quieter close button below.
engine::Template ReviveViewTemplate() {
    return {"ReviveView", [](engine::GameObject& root) {
                ScreenKit::ViewRoot(root);
                auto& view = root.AddComponent<ReviveViewController>();
                view.canvasGroup = &root.AddComponent<engine::CanvasGroup>();
                engine::Transform& screen = root.transform();
                ScreenKit::Shade(screen);
                engine::UiImage& card =
                    ScreenKit::Panel(screen, "Card", {0.5f, 0.5f}, {0, 80}, {860, 760});
                engine::Transform& inside = card.transform();
                ScreenKit::Label(inside, "Title", "SECOND CHANCE?", 78, {0.5f, 1.0f}, {0, -110},
                                 {800, 110});
                view.countDownText = &ScreenKit::Label(inside, "Count Down", "5", 150, {0.5f, 0.5f},
                                                       {0, 110}, {300, 180}, ScreenKit::kPink);
                view.reviveSlider = &ScreenKit::Bar(inside, "Time Bar", {0.5f, 0.5f}, {0, -20},
                                                    {680, 64}, ScreenKit::kPink);
                engine::Button& revive =
                    ScreenKit::IconButton(inside, "Revive Button", "\u25B6", "REVIVE",
                                          ScreenKit::kGreen, {0.5f, 0.0f}, {0, 170}, {600, 190});
                view.reviveButtonTrans = revive.gameObject().GetComponent<engine::RectTransform>();
                ScreenKit::IconButton(screen, "Close Button", "\u2715", "NO THANKS",
                                      ScreenKit::kGrey, {0.5f, 0.5f}, {0, -450}, {500, 130});
            }};
}

}  // namespace Tarnwick
