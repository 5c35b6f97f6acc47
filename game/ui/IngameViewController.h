#pragma once

#include "game/ui/BaseViewController.h"

namespace engine {
class RectTransform;
class Text;
class UiImage;
}  // namespace engine

namespace Tarnwick {

// The in-game HUD (INGAME_VIEW): the level number in a panel that slides in from the top, and
// the magnet and shield panels with the time their modes have left.
class IngameViewController : public BaseViewController {
public:
    // Set by the template.
    engine::RectTransform* lelfPanelTrans = nullptr;
    engine::RectTransform* magnetModePanelTrans = nullptr;
    engine::RectTransform* shieldModePanelTrans = nullptr;
    engine::UiImage* magnetModeSlider = nullptr;
    engine::UiImage* shieldModeSlider = nullptr;
    engine::Text* levelText = nullptr;

    IngameViewController() : BaseViewController(ViewType::INGAME_VIEW) {}

    void OnShow() override;
    void OnClose() override;

    // Shows the mode's panel if hidden and fills its bar with the share of time left.
    void UpdateMagnetModeActiveTime(float maxActiveTime, float currentActiveTime);
    void DisableMagnetModePanel();
    void UpdateShieldModeActiveTime(float maxActiveTime, float currentActiveTime);
    void DisableShieldModePanel();
};

}  // namespace Tarnwick
