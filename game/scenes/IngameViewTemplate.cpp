#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/scenes/ScreenKit.h"
#include "game/scenes/ViewTemplates.h"
#include "game/ui/IngameViewController.h"

namespace Tarnwick {

namespace {

// A mode panel: the mode's badge and the bar of the time it has left. Returns the bar.
engine::UiImage& ModePanel(engine::Transform& screen, const char* name, const char* icon,
                           const engine::Vec4& color, float y, engine::RectTransform** panel) {
    engine::UiImage& back =
        ScreenKit::Panel(screen, name, {0.5f, 1.0f}, {0, y}, {560, 110}, {1, 1, 1, 0.85f}, 55);
    back.SetRaycastTarget(false);
    engine::UiImage& badge =
        ScreenKit::Panel(back.transform(), "Badge", {0, 0.5f}, {55, 0}, {90, 90}, color, 45);
    badge.SetRaycastTarget(false);
    ScreenKit::Label(badge.transform(), "Icon", icon, 50, {0.5f, 0.5f}, {0, 0}, {90, 90},
                     ScreenKit::kWhite);
    *panel = back.gameObject().GetComponent<engine::RectTransform>();
    return ScreenKit::Bar(back.transform(), "Time", {0.5f, 0.5f}, {50, 0}, {400, 56}, color);
}

}  // namespace

// The level panel hangs from the top edge; the mode panels sit below it while their modes run.
engine::Template IngameViewTemplate() {
    return {
        "IngameView", [](engine::GameObject& root) {
            ScreenKit::ViewRoot(root);
            auto& view = root.AddComponent<IngameViewController>();
            engine::Transform& screen = root.transform();
            engine::UiImage& level = ScreenKit::Panel(screen, "Level Panel", {0.5f, 1.0f}, {0, -10},
                                                      {460, 130}, {1, 1, 1, 0.88f}, 65);
            level.SetRaycastTarget(false);
            view.lelfPanelTrans = level.gameObject().GetComponent<engine::RectTransform>();
            view.lelfPanelTrans->SetPivot({0.5f, 1.0f});
            view.levelText = &ScreenKit::Label(level.transform(), "Level Text", "Level: 1", 60,
                                               {0.5f, 0.5f}, {0, 0}, {440, 110});
            view.magnetModeSlider = &ModePanel(screen, "Magnet Mode Panel", "\u2229",
                                               ScreenKit::kPink, -230, &view.magnetModePanelTrans);
            view.shieldModeSlider = &ModePanel(screen, "Shield Mode Panel", "\u25C9",
                                               ScreenKit::kBlue, -360, &view.shieldModePanelTrans);
        }};
}

}  // namespace Tarnwick
