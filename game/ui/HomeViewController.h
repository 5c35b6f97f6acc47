#pragma once

#include "engine/core/FrameTask.h"
#include "game/ui/BaseViewController.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace Tarnwick {

// The main menu (HOME_VIEW): the game's title, the level and the coin total, play, the
// character, daily reward and leaderboard screens, and a settings button that folds out two
// columns (share, sound, music, motion and vibration on the left; leaderboard, rate app,
// upgrade on the right).
class HomeViewController : public BaseViewController {
public:
    // Set by the template.
    engine::RectTransform* topPanelTrans = nullptr;
    engine::RectTransform* bottomPanelTrans = nullptr;
    engine::RectTransform* gameNameTrans = nullptr;
    engine::RectTransform* playButtonTrans = nullptr;
    engine::RectTransform* shareButtonTrans = nullptr;
    engine::RectTransform* soundButtonsTrans = nullptr;
    engine::RectTransform* musicButtonsTrans = nullptr;
    engine::RectTransform* leaderboardButtonTrans = nullptr;
    engine::RectTransform* rateAppButtonTrans = nullptr;
    engine::RectTransform* upgradeButtonTrans = nullptr;
    // The comfort switches, below music in the left column.
    engine::RectTransform* reducedMotionButtonsTrans = nullptr;
    engine::RectTransform* vibrationButtonsTrans = nullptr;
    engine::RectTransform* soundOnButtonTrans = nullptr;
    engine::RectTransform* soundOffButtonTrans = nullptr;
    engine::RectTransform* musicOnButtonTrans = nullptr;
    engine::RectTransform* musicOffButtonTrans = nullptr;
    // Full motion shows the "on" face; reduced motion the struck-through "off" face.
    engine::RectTransform* motionOnButtonTrans = nullptr;
    engine::RectTransform* motionOffButtonTrans = nullptr;
    engine::RectTransform* vibrationOnButtonTrans = nullptr;
    engine::RectTransform* vibrationOffButtonTrans = nullptr;
    // "Coming soon" beside the upgrade button, shown for kComingSoonTime after a press.
    engine::RectTransform* comingSoonTrans = nullptr;
    engine::RectTransform* warningSignTrans = nullptr;
    engine::RectTransform* quitQuestionTrans = nullptr;  // "Quit Tarnwick?", hidden until asked
    engine::Text* currentLevelText = nullptr;
    engine::Text* totalCoinsText = nullptr;

    static constexpr float kComingSoonTime = 1.5f;

    HomeViewController() : BaseViewController(ViewType::HOME_VIEW) {}

    void OnShow() override;
    void OnClose() override;
    // Folds the settings in when they are out, else closes the quit question when it shows,
    // else asks it.
    void OnBack() override;

    void OnClickPlayButton();
    void OnClickCharacterButton();
    void OnClickRewardButton();
    void OnClickLeaderboardButton();
    void OnClickShareButton();
    void OnClickRateAppButton();
    void OnClickRemoveAdsButton();
    void OnClickSoundButton();
    void OnClickMusicButton();
    void OnClickMotionButton();
    void OnClickVibrationButton();
    // The upgrade screen is not there yet: the press answers with its sound and "Coming soon".
    void OnClickUpgradeButton();
    void OnClickSettingButton();
    void OnClickQuitYesButton();
    void OnClickQuitNoButton();

    bool IsQuitQuestionShown() const;

    // 1 while the columns are folded in, -1 while folded out.
    int SettingButtonTurn() const { return settingButtonTurn_; }

protected:
    void Update() override;

private:
    engine::FrameTask CROnClickSettingButton();
    engine::FrameTask CRShowComingSoon();
    void ShowSoundFaces();
    void ShowMusicFaces();
    void ShowComfortFaces();
    void ShowWarningSign();

    int settingButtonTurn_ = 1;
    int shownTotalCoins_ = kNothingShown;
    int comingSoonPresses_ = 0;
};

}  // namespace Tarnwick
