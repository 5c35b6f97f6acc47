#include "game/ui/IngameViewController.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/services/PlayerPrefsKeys.h"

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

// Until the in-game manager is in, the level shown is the stored one (the level it plays) and
// every show is a fresh start of the level.
void IngameViewController::OnShow() {
    const engine::Vec2 position = lelfPanelTrans->AnchoredPosition();
    MoveRectTransform(*lelfPanelTrans, position, {position.x, -10.0f}, 0.5f);
    const int level = engine::KeyValueStore::Current().GetInt(PlayerPrefsKeys::PPK_SAVED_LEVEL, 1);
    levelText->SetText("Level: " + std::to_string(level));
    HideModePanel(magnetModePanelTrans, magnetModeSlider);
    HideModePanel(shieldModePanelTrans, shieldModeSlider);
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
