#pragma once

#include "engine/core/Math.h"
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
// Refreshed every frame from the level: the coins collected in this level, a thin bar of how
// far the finish is (IngameManager::PathProgress), and during the race at the finish both
// lengths, yours and the rival's, counting down as the bodies burn (each shows the segments
// left, rounded up, so a pencil still drawing never shows 0), then the winner as soon as one
// pencil has run out: "YOU WIN!" when the rival is out first, "RIVAL WINS" when you are (the
// race's own rule, a tie included).
//
// On a new player's very first level a hand over the track says "Hold and drag to steer" until
// the player first steers; from then on (PlayerPrefsKeys::PPK_STEER_HINT_DONE) it never shows
// again. The run starts as always: the hint only shows.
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
    engine::Text* levelCoinsText = nullptr;            // this level's coins
    engine::UiImage* progressSlider = nullptr;         // fill = the way to the finish run
    // The finish race: hidden until both pencils draw; the winner's banner until one is out.
    engine::RectTransform* racePanelTrans = nullptr;
    engine::Text* playerLengthText = nullptr;
    engine::Text* rivalLengthText = nullptr;
    engine::RectTransform* winnerPanelTrans = nullptr;
    engine::Text* winnerText = nullptr;
    engine::UiImage* winnerBadge = nullptr;
    engine::Vec4 playerWinsColor{1, 1, 1, 1};  // the banner's colour for each winner
    engine::Vec4 rivalWinsColor{1, 1, 1, 1};
    // The first-run hint; its hand (a child) sways from side to side.
    engine::RectTransform* steerHintTrans = nullptr;
    engine::RectTransform* steerHandTrans = nullptr;

    static constexpr const char* kPlayerWins = "YOU WIN!";
    static constexpr const char* kRivalWins = "RIVAL WINS";

    IngameViewController() : BaseViewController(ViewType::INGAME_VIEW) {}

    void OnShow() override;
    void OnClose() override;
    // Pauses a playing level; resumes a paused one.
    void OnBack() override;

    // Pauses the level when it is playing and not paused yet; nothing otherwise.
    void PauseGame();
    bool IsPaused() const { return paused_; }
    // The length a racing pencil shows: its body's segments left, rounded up; 0 once out.
    static int RaceLength(float bodyLength);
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
    // After the frame tasks, so the counters show this frame's race.
    void LateUpdate() override;

private:
    void RefreshLevelCounters();
    void RefreshFinishRace();
    void RefreshSteerHint();
    void ShowWinner(bool playerWins);

    // Takes the overlay down and gives the level its time back.
    void EndPause();

    bool paused_ = false;
    float timeScaleBeforePause_ = 1.0f;
    int shownCoins_ = kNothingShown;
    int shownPlayerLength_ = kNothingShown;
    int shownRivalLength_ = kNothingShown;
    bool winnerShown_ = false;
    bool hintWanted_ = false;  // this level may show the first-run hint
    float hintTime_ = 0.0f;
};

}  // namespace Tarnwick
