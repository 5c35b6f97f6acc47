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
//
// The HUD also holds the level's pause: the back action, or the app coming back from the
// background, pauses a level that is playing; the pause overlay (RESUME, HOME) then shows, the
// time scale is 0 (the level, its delayed calls and its animations stand still) and the music
// is paused. The pause lasts until RESUME, another back, or the HUD closes (a scene change).
// HOME leaves the level as the end-game screen's home button does: what was banked stays (the
// saved level, the wallet); the level's collected coins, never claimed, go with it.
class IngameViewController : public BaseViewController {
public:
    // Set by the template.
    engine::RectTransform* lelfPanelTrans = nullptr;
    engine::RectTransform* magnetModePanelTrans = nullptr;
    engine::RectTransform* shieldModePanelTrans = nullptr;
    engine::UiImage* magnetModeSlider = nullptr;
    engine::UiImage* shieldModeSlider = nullptr;
    engine::Text* levelText = nullptr;
    engine::RectTransform* pausePanelTrans = nullptr;  // the pause overlay, hidden until paused

    IngameViewController() : BaseViewController(ViewType::INGAME_VIEW) {}

    void OnShow() override;
    void OnClose() override;
    // Pauses a playing level; resumes a paused one.
    void OnBack() override;

    // Pauses the level when it is playing and not paused yet; nothing otherwise.
    void PauseGame();
    bool IsPaused() const { return paused_; }
    void OnClickResumeButton();
    void OnClickHomeButton();

    // Shows the mode's panel if hidden and fills its bar with the share of time left.
    void UpdateMagnetModeActiveTime(float maxActiveTime, float currentActiveTime);
    void DisableMagnetModePanel();
    void UpdateShieldModeActiveTime(float maxActiveTime, float currentActiveTime);
    void DisableShieldModePanel();

protected:
    // A player coming back to a level left running finds it paused, as on a phone.
    void OnApplicationPause(bool paused) override;

private:
    // Takes the overlay down and gives the level its time back.
    void EndPause();

    bool paused_ = false;
    float timeScaleBeforePause_ = 1.0f;
};

}  // namespace Tarnwick
