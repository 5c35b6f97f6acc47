#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/scenes/ScreenKit.h"
#include "game/scenes/ViewTemplates.h"
#include "game/ui/CharacterViewController.h"

namespace Tarnwick {

// The carousel of the "Character" scene shows through the middle: the coins and the close
// button at the top, the price with unlock, or select, at the bottom.
engine::Template CharacterViewTemplate() {
    return {"CharacterView", [](engine::GameObject& root) {
                ScreenKit::ViewRoot(root);
                auto& view = root.AddComponent<CharacterViewController>();
                view.canvasGroup = &root.AddComponent<engine::CanvasGroup>();
                engine::Transform& screen = root.transform();

                engine::RectTransform& top =
                    ScreenKit::Group(screen, "Top Panel", {0.5f, 1.0f}, {0, 0}, {1080, 220});
                top.SetPivot({0.5f, 1.0f});
                view.topPanelTrans = &top;
                ScreenKit::IconButton(top.transform(), "Close Button", "\u2715", "",
                                      ScreenKit::kPink, {0, 0.5f}, {120, -10}, {130, 130})
                    .onClick.Subscribe(&view, &CharacterViewController::OnClickCloseButton);
                ScreenKit::Label(top.transform(), "Title", "PENCILS", 90, {0.5f, 0.0f}, {0, -60},
                                 {700, 120}, ScreenKit::kWhite)
                    .SetEffect(engine::Text::Effect::Shadow, {0.1f, 0.1f, 0.3f, 0.3f}, {0, -6});
                view.totalCoinsText =
                    &ScreenKit::CoinCounter(top.transform(), "Coins", {1, 0.5f}, {-210, -10});

                engine::RectTransform& bottom =
                    ScreenKit::Group(screen, "Bottom Panel", {0.5f, 0.0f}, {0, 0}, {1080, 420});
                bottom.SetPivot({0.5f, 0.0f});
                view.bottomPanelTrans = &bottom;
                view.selectButton =
                    &ScreenKit::IconButton(bottom.transform(), "Select Button", "\u2713", "SELECT",
                                           ScreenKit::kGreen, {0.5f, 0.5f}, {0, 0}, {600, 200});
                view.selectButton->onClick.Subscribe(&view,
                                                     &CharacterViewController::OnClickSelectButton);
                view.unlockButton =
                    &ScreenKit::IconButton(bottom.transform(), "Unlock Button", "\u2605", "UNLOCK",
                                           ScreenKit::kOrange, {0.5f, 0.5f}, {0, 0}, {600, 200});
                view.unlockButton->onClick.Subscribe(&view,
                                                     &CharacterViewController::OnClickUnlockButton);
                // The carousel shows the button its character needs; select until then.
                view.unlockButton->gameObject().SetActive(false);
                view.charPriceText =
                    &ScreenKit::Label(view.unlockButton->transform(), "Price", "0", 52,
                                      {0.5f, 1.0f}, {0, 60}, {400, 80}, ScreenKit::kWhite);
            }};
}

}  // namespace Tarnwick
