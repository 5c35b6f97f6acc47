#include "game/ui/IngameViewController.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/level/IngameManager.h"

namespace Tarnwick {

namespace {

void ShowModePanel(engine::RectTransform* panel, engine::UiImage* slider, float maxActiveTime,
                   float currentActiveTime) {
    if (!panel->gameObject().ActiveInHierarchy()) {
        panel->gameObject().SetActive(true);
    }
    slider->SetFillAmount(currentActiveTime / maxActiveTime);
}

void HideModePanel(engine::RectTransform* panel, engine::UiImage* slider) {
    panel->gameObject().SetActive(false);
    slider->SetFillAmount(1.0f);
}

}  // namespace

// After a revive the mode bars keep what they showed; they reappear when their count-downs
// next report. Shown outside a level (no in-game manager) the view reads as a fresh start.
void IngameViewController::OnShow() {
    const engine::Vec2 position = lelfPanelTrans->AnchoredPosition();
    MoveRectTransform(*lelfPanelTrans, position, {position.x, -10.0f}, 0.5f);
    const IngameManager* level = IngameManager::Instance();
    if (level != nullptr) {
        levelText->SetText("Level: " + std::to_string(level->CurrentLevel()));
    }
    if (level == nullptr || !level->IsRevived()) {
        HideModePanel(magnetModePanelTrans, magnetModeSlider);
        HideModePanel(shieldModePanelTrans, shieldModeSlider);
    }
}

void IngameViewController::OnClose() {
    lelfPanelTrans->SetAnchoredPosition({lelfPanelTrans->AnchoredPosition().x, 150.0f});
    magnetModePanelTrans->gameObject().SetActive(false);
    shieldModePanelTrans->gameObject().SetActive(false);
    gameObject().SetActive(false);
}

void IngameViewController::UpdateMagnetModeActiveTime(float maxActiveTime,
                                                      float currentActiveTime) {
    ShowModePanel(magnetModePanelTrans, magnetModeSlider, maxActiveTime, currentActiveTime);
}

void IngameViewController::DisableMagnetModePanel() {
    HideModePanel(magnetModePanelTrans, magnetModeSlider);
}

void IngameViewController::UpdateShieldModeActiveTime(float maxActiveTime,
                                                      float currentActiveTime) {
    ShowModePanel(shieldModePanelTrans, shieldModeSlider, maxActiveTime, currentActiveTime);
}

void IngameViewController::DisableShieldModePanel() {
    HideModePanel(shieldModePanelTrans, shieldModeSlider);
}

}  // namespace Tarnwick
