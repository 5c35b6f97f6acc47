#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/scenes/ScreenKit.h"
#include "game/scenes/ViewTemplates.h"
#include "game/ui/LoadingViewController.h"

namespace Tarnwick {

// The game's name over a card with the bar and its percentage, on the "Loading" scene's calm
// gradient. The view carries that gradient itself: it stays up for the first frame of the
// scene it loads, until that scene shows its own view, and must cover the new scene meanwhile.
engine::Template LoadingViewTemplate() {
    return {"LoadingView", [](engine::GameObject& root) {
                ScreenKit::ViewRoot(root);
                auto& view = root.AddComponent<LoadingViewController>();
                ScreenKit::Backdrop(root.transform(), ScreenKit::kLoadingSkyTop,
                                    ScreenKit::kLoadingSkyBottom);
                engine::Transform& screen = ScreenKit::SafeArea(root.transform()).transform();
                ScreenKit::Title(screen, "Game Name", "Tarnwick", 170, {0.5f, 0.5f}, {0, 330},
                                 {1000, 220});
                engine::UiImage& card =
                    ScreenKit::Panel(screen, "Card", {0.5f, 0.5f}, {0, -60}, {840, 330});
                engine::Transform& inside = card.transform();
                view.loadingPercentText = &ScreenKit::Label(inside, "Percent", "0%", 76,
                                                            {0.5f, 0.5f}, {0, 70}, {700, 110});
                view.loadingSliderImage =
                    &ScreenKit::Bar(inside, "Bar", {0.5f, 0.5f}, {0, -60}, {720, 76});
                ScreenKit::Label(screen, "Hint", "Sharpening the pencil...", 52, {0.5f, 0.5f},
                                 {0, -300}, {900, 80});
            }};
}

}  // namespace Tarnwick
