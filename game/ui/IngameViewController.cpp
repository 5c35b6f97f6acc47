#include "game/ui/IngameViewController.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/level/IngameManager.h"
#include "game/services/ServicesManager.h"
#include "game/services/SoundManager.h"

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

SoundManager* Sound() {
    ServicesManager* services = ServicesManager::Instance();
    return services != nullptr ? services->SoundManager() : nullptr;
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
    EndPause();
    lelfPanelTrans->SetAnchoredPosition({lelfPanelTrans->AnchoredPosition().x, 150.0f});
    magnetModePanelTrans->gameObject().SetActive(false);
    shieldModePanelTrans->gameObject().SetActive(false);
    gameObject().SetActive(false);
}

void IngameViewController::OnBack() {
    if (paused_) {
        OnClickResumeButton();
    } else {
        PauseGame();
    }
}

void IngameViewController::OnApplicationPause(bool paused) {
    if (!paused) {
        PauseGame();
    }
}

// The music stops at once: a fade runs on game time, which the pause stops.
void IngameViewController::PauseGame() {
    const IngameManager* level = IngameManager::Instance();
    if (paused_ || level == nullptr || level->IngameState() != IngameState::Ingame_Playing) {
        return;
    }
    paused_ = true;
    timeScaleBeforePause_ = engine::Time::TimeScale();
    engine::Time::SetTimeScale(0.0f);
    if (SoundManager* sound = Sound()) {
        sound->PauseMusic(0.0f);
    }
    pausePanelTrans->gameObject().SetActive(true);
}

void IngameViewController::OnClickResumeButton() {
    if (!paused_ || IsLoadingScene()) {
        return;
    }
    PlayButtonSound();
    EndPause();
    if (SoundManager* sound = Sound()) {
        sound->ResumeMusic(IngameManager::kMusicFadeTime);
    }
}

// The level stays still until the "Loading" scene replaces it (a wait of 0 ends in the next
// frame whatever the time scale), so it can neither end nor pay anything on the way out.
void IngameViewController::OnClickHomeButton() {
    if (!paused_ || IsLoadingScene()) {
        return;
    }
    PlayButtonSound();
    if (SoundManager* sound = Sound()) {
        sound->StopMusic(0.0f);
    }
    LoadScene("Home", 0.0f);
}

void IngameViewController::EndPause() {
    if (!paused_) {
        return;
    }
    paused_ = false;
    engine::Time::SetTimeScale(timeScaleBeforePause_);
    pausePanelTrans->gameObject().SetActive(false);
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
