/*
 * Runs the main menu: slides and scales its parts in, answers its buttons and keeps the switches
 * in step with the sound and comfort managers. OnClose puts the panels, title, play button and
 * setting columns where the next OnShow expects to find them, so the two must be changed together.
 * settingButtonTurn_ holds the fold state that OnBack and the fold task read. Two tasks run over
 * several frames, one folding the columns and one hiding the "coming soon" tag.
 */
#include "game/ui/HomeViewController.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/AdManager.h"
#include "game/services/CoinManager.h"
#include "game/services/ComfortManager.h"
#include "game/services/DailyRewardManager.h"
#include "game/services/PlayerPrefsKeys.h"
#include "game/services/ServicesManager.h"
#include "game/services/ShareManager.h"
#include "game/services/SoundManager.h"
#include "game/services/StoredNumbers.h"
#include "game/ui/ViewManager.h"

namespace Tarnwick {

namespace {

// The columns' x while folded in; folded out, both stand at 0. OnClose and the fold task share
// these values, so a column closed while out returns to the same place a fold would bring it to.
constexpr float kFoldedLeftX = -200.0f;
constexpr float kFoldedRightX = 200.0f;

void SetShown(engine::RectTransform* rect, bool shown) {
    rect->gameObject().SetActive(shown);
}

// WithX and WithY replace one coordinate and keep the other, so a slide runs along one axis and
// leaves the template's placing on the other alone.
engine::Vec2 WithX(const engine::RectTransform* rect, float x) {
    return {x, rect->AnchoredPosition().y};
}

engine::Vec2 WithY(const engine::RectTransform* rect, float y) {
    return {rect->AnchoredPosition().x, y};
}

// Sound and Comfort dereference what the services manager returns without a check, so the services
// must exist before this view is shown or pressed.
SoundManager& Sound() {
    return *ServicesManager::Instance()->SoundManager();
}

ComfortManager& Comfort() {
    return *ServicesManager::Instance()->ComfortManager();
}

}  // namespace

void HomeViewController::OnShow() {
    // The slide starts wherever the panel stands, which after an OnClose is 200 for the top panel
    // and -500 for the bottom one. Both end at y = 0.
    MoveRectTransform(*topPanelTrans, topPanelTrans->AnchoredPosition(), WithY(topPanelTrans, 0),
                      0.5f);
    MoveRectTransform(*bottomPanelTrans, bottomPanelTrans->AnchoredPosition(),
                      WithY(bottomPanelTrans, 0), 0.75f);
    ScaleRectTransform(*gameNameTrans, {0, 0}, {1, 1}, 1.0f);
    ScaleRectTransform(*playButtonTrans, {0, 0}, {1, 1}, 0.5f);
    // Marks the columns as folded in without moving them; their x must already be the folded one,
    // as OnClose leaves it.
    settingButtonTurn_ = 1;
    const int level = StoredNumbers::SavedLevel();
    currentLevelText->SetText("LEVEL: " + std::to_string(level));
    // The faces are read from the managers on each show, so the view holds no copy of these
    // settings that could go stale.
    ShowSoundFaces();
    ShowMusicFaces();
    ShowComfortFaces();
    ShowWarningSign();
}

void HomeViewController::OnClose() {
    topPanelTrans->SetAnchoredPosition(WithY(topPanelTrans, 200));
    bottomPanelTrans->SetAnchoredPosition(WithY(bottomPanelTrans, -500));
    // Scale zero is also where OnShow starts its scaling, so the title and play button do not jump
    // when the view returns.
    gameNameTrans->SetLocalScale(engine::kVec3Zero);
    playButtonTrans->SetLocalScale(engine::kVec3Zero);
    // The quit question and the tag would otherwise still be up at the next show, since OnShow
    // does not hide them.
    SetShown(quitQuestionTrans, false);
    SetShown(comingSoonTrans, false);
    for (engine::RectTransform* left : {shareButtonTrans, soundButtonsTrans, musicButtonsTrans,
                                        reducedMotionButtonsTrans, vibrationButtonsTrans}) {
        left->SetAnchoredPosition(WithX(left, kFoldedLeftX));
    }
    for (engine::RectTransform* right :
         {leaderboardButtonTrans, rateAppButtonTrans, upgradeButtonTrans}) {
        right->SetAnchoredPosition(WithX(right, kFoldedRightX));
    }
    gameObject().SetActive(false);
}

void HomeViewController::Update() {
    // The total is read again on each update, so a change made elsewhere needs no call into this
    // view.
    ShowCount(*totalCoinsText, ServicesManager::Instance()->CoinManager()->TotalCoins(),
              shownTotalCoins_);
}

void HomeViewController::OnClickPlayButton() {
    PlayButtonSound();
    LoadScene("Ingame", 0.25f);
}

void HomeViewController::OnClickCharacterButton() {
    PlayButtonSound();
    LoadScene("Character", 0.25f);
}

void HomeViewController::OnClickRewardButton() {
    PlayButtonSound();
    ViewManager::Instance()->OnShowView(ViewType::DAILY_REWARD_VIEW);
}

void HomeViewController::OnClickLeaderboardButton() {
    PlayButtonSound();
    ViewManager::Instance()->OnShowView(ViewType::LEADERBOARD_VIEW);
}

// Before any level has ended there is no screenshot yet: the share carries the text and the
// address alone.
void HomeViewController::OnClickShareButton() {
    PlayButtonSound();
    ServicesManager::Instance()->ShareManager()->NativeShare();
}

void HomeViewController::OnClickRateAppButton() {
    PlayButtonSound();
    engine::Platform::OpenURL(ServicesManager::Instance()->ShareManager()->AppUrl());
}

void HomeViewController::OnClickRemoveAdsButton() {
    PlayButtonSound();
}

void HomeViewController::OnClickSoundButton() {
    PlayButtonSound();
    // The press sound is asked for before the toggle, while the old setting still holds. The faces
    // are then set from the manager's new state rather than flipped here.
    Sound().ToggleSound();
    ShowSoundFaces();
}

void HomeViewController::OnClickMusicButton() {
    PlayButtonSound();
    Sound().ToggleMusic();
    ShowMusicFaces();
}

void HomeViewController::OnClickMotionButton() {
    PlayButtonSound();
    Comfort().ToggleReducedMotion();
    ShowComfortFaces();
}

void HomeViewController::OnClickVibrationButton() {
    PlayButtonSound();
    Comfort().ToggleVibration();
    ShowComfortFaces();
}

void HomeViewController::OnClickUpgradeButton() {
    PlayButtonSound();
    SetShown(comingSoonTrans, true);
    // Counted before the task starts, because the task copies the number to tell whether it is
    // still the latest press.
    ++comingSoonPresses_;
    StartTask(CRShowComingSoon());
}

// Each press keeps the tag up for the whole time again: only the latest press hides it.
engine::FrameTask HomeViewController::CRShowComingSoon() {
    // With presses at 0 s and 1 s, the first task wakes at about 1.5 s holding 1 against a count
    // of 2 and leaves the tag up; the second wakes at about 2.5 s and hides it.
    const int press = comingSoonPresses_;
    co_await engine::WaitSeconds(kComingSoonTime);
    if (press == comingSoonPresses_) {
        SetShown(comingSoonTrans, false);
    }
}

void HomeViewController::OnBack() {
    // The first two branches go through button handlers that play the press sound themselves, so
    // only the last one plays it here.
    if (settingButtonTurn_ == -1) {
        OnClickSettingButton();
    } else if (IsQuitQuestionShown()) {
        OnClickQuitNoButton();
    } else {
        PlayButtonSound();
        SetShown(quitQuestionTrans, true);
    }
}

void HomeViewController::OnClickQuitYesButton() {
    PlayButtonSound();
    engine::Engine::Get().Quit();
}

void HomeViewController::OnClickQuitNoButton() {
    PlayButtonSound();
    SetShown(quitQuestionTrans, false);
}

bool HomeViewController::IsQuitQuestionShown() const {
    // The question's own active flag is the sole record of whether it is up, so there is no second
    // state to keep in step.
    return quitQuestionTrans->gameObject().ActiveSelf();
}

void HomeViewController::OnClickSettingButton() {
    // Flipped before the task starts, since the task takes its direction from the new sign: 1
    // becomes -1 and the columns fold out.
    settingButtonTurn_ = -settingButtonTurn_;
    PlayButtonSound();
    StartTask(CROnClickSettingButton());
}

// The two columns fold row by row, 0.08 s apart; a fold started while another runs starts
// where the buttons are. The left column's two comfort switches are its rows 4 and 5, which
// the right column has no buttons for.
engine::FrameTask HomeViewController::CROnClickSettingButton() {
    // Read once, so a later press does not change the targets of this run; that press starts a
    // task of its own.
    const bool foldOut = settingButtonTurn_ == -1;
    const float leftX = foldOut ? 0.0f : kFoldedLeftX;
    const float rightX = foldOut ? 0.0f : kFoldedRightX;
    engine::RectTransform* const rows[5][2] = {
        {shareButtonTrans, leaderboardButtonTrans}, {soundButtonsTrans, rateAppButtonTrans},
        {musicButtonsTrans, upgradeButtonTrans},    {reducedMotionButtonsTrans, nullptr},
        {vibrationButtonsTrans, nullptr},
    };
    for (int row = 0; row < 5; ++row) {
        // The first row moves at once and the fifth about 4 * 0.08 = 0.32 s later, so a whole fold
        // takes about 0.82 s with the last 0.5 s slide.
        if (row > 0) {
            co_await engine::WaitSeconds(0.08f);
        }
        engine::RectTransform* left = rows[row][0];
        MoveRectTransform(*left, left->AnchoredPosition(), WithX(left, leftX), 0.5f);
        if (engine::RectTransform* right = rows[row][1]) {
            MoveRectTransform(*right, right->AnchoredPosition(), WithX(right, rightX), 0.5f);
        }
    }
}

void HomeViewController::ShowSoundFaces() {
    // One flag drives both faces, so exactly one of the pair is active.
    const bool off = Sound().IsSoundOff();
    SetShown(soundOnButtonTrans, !off);
    SetShown(soundOffButtonTrans, off);
}

void HomeViewController::ShowMusicFaces() {
    const bool off = Sound().IsMusicOff();
    SetShown(musicOnButtonTrans, !off);
    SetShown(musicOffButtonTrans, off);
}

void HomeViewController::ShowComfortFaces() {
    // The two flags run opposite ways: reduced motion being on shows the "off" face of motion,
    // while vibration being on shows its "on" face.
    const bool reduced = Comfort().IsReducedMotionOn();
    SetShown(motionOnButtonTrans, !reduced);
    SetShown(motionOffButtonTrans, reduced);
    const bool vibration = Comfort().IsVibrationOn();
    SetShown(vibrationOnButtonTrans, vibration);
    SetShown(vibrationOffButtonTrans, !vibration);
}

// A ready rewarded video is reason enough to visit the daily reward screen (its free coins);
// only without one is the daily reward asked whether it is due.
void HomeViewController::ShowWarningSign() {
    // Asked once per show, from OnShow, so a video or reward that becomes ready while the menu is
    // up does not change the sign until the next show.
    const bool videoReady = ServicesManager::Instance()->AdManager()->IsRewardedVideoAdReady();
    SetShown(
        warningSignTrans,
        videoReady ||
            ServicesManager::Instance()->DailyRewardManager()->TimeRemainsTillNextReward() == 0);
}

}  // namespace Tarnwick
