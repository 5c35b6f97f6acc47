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
// columns (share, sound, music on the left; leaderboard, rate app, upgrade on the right).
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
    engine::RectTransform* soundOnButtonTrans = nullptr;
    engine::RectTransform* soundOffButtonTrans = nullptr;
    engine::RectTransform* musicOnButtonTrans = nullptr;
    engine::RectTransform* musicOffButtonTrans = nullptr;
    engine::RectTransform* warningSignTrans = nullptr;
    engine::RectTransform* quitQuestionTrans = nullptr;  // "Quit Tarnwick?", hidden until asked
    engine::Text* currentLevelText = nullptr;
    engine::Text* totalCoinsText = nullptr;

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
    void ShowSoundFaces();
    void ShowMusicFaces();
    void ShowWarningSign();

    int settingButtonTurn_ = 1;
    int shownTotalCoins_ = kNothingShown;
};

}  // namespace Tarnwick
