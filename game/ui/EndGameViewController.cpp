#include "game/ui/EndGameViewController.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/AdManager.h"
#include "game/level/IngameManager.h"
#include "game/services/CoinManager.h"
#include "game/services/ComfortManager.h"
#include "game/services/PlayerPrefsKeys.h"
#include "game/services/ServicesManager.h"
#include "game/services/ShareManager.h"
#include "game/services/StoredNumbers.h"

namespace Tarnwick {

namespace {

CoinManager& Coins() {
    return *ServicesManager::Instance()->CoinManager();
}

void SetShown(engine::RectTransform* rect, bool shown) {
    rect->gameObject().SetActive(shown);
}

}  // namespace

// Shown outside a level (no in-game manager) the screen reads as a lost level.
void EndGameViewController::OnShow() {
    FadeInCanvasGroup(*mainCanvasGroup, 0.75f, 0.0f);
    const engine::Vec2 top = topPanelTrans->AnchoredPosition();
    MoveRectTransform(*topPanelTrans, top, {top.x, 0}, 0.5f);
    const engine::Vec2 result = resultPanelTrans->AnchoredPosition();
    MoveRectTransform(*resultPanelTrans, result, {0, result.y}, 0.5f);
    const engine::Vec2 bottom = bottonPanelTrans->AnchoredPosition();
    MoveRectTransform(*bottonPanelTrans, bottom, {bottom.x, 0}, 0.5f);
    ScaleRectTransform(*mainButtonsPanelTrans, {0, 0}, {1, 1}, 0.5f);
    StartTask(CRRotateSunbrustImage());
    const IngameManager* level = IngameManager::Instance();
    const bool completed =
        level != nullptr && level->IngameState() == IngameState::Ingame_CompleteLevel;
    SetShown(levelCompletedTextTrans, completed);
    SetShown(levelFailedTextTrans, !completed);
    SetShown(nextLevelButtonTrans, completed);
    SetShown(replayLevelButtonTrans, !completed);
    const bool collected = Coins().CollectedCoins() >= 1;
    collectedCoinsCanvasGroup->gameObject().SetActive(collected);
    if (collected) {
        FadeInCanvasGroup(*collectedCoinsCanvasGroup, 0.5f, 0.75f);
        ShowDoubleCoinButton(ServicesManager::Instance()->AdManager()->IsRewardedVideoAdReady());
        StartTask(CRRotateSunbrustImage());
    }
    const int storedLevel = StoredNumbers::SavedLevel();
    currentLevelText->SetText("Level: " + std::to_string(storedLevel));
}

void EndGameViewController::OnClose() {
    mainCanvasGroup->SetAlpha(0.0f);
    collectedCoinsCanvasGroup->SetAlpha(0.0f);
    topPanelTrans->SetAnchoredPosition({topPanelTrans->AnchoredPosition().x, 300});
    resultPanelTrans->SetAnchoredPosition({-1100, resultPanelTrans->AnchoredPosition().y});
    bottonPanelTrans->SetAnchoredPosition({bottonPanelTrans->AnchoredPosition().x, -500});
    mainButtonsPanelTrans->SetLocalScale(engine::kVec3Zero);
    gameObject().SetActive(false);
}

void EndGameViewController::Update() {
    ShowCount(*totalCoinsText, Coins().TotalCoins(), shownTotalCoins_);
    ShowCount(*collectedCoinsText, Coins().CollectedCoins(), shownCollectedCoins_);
}

void EndGameViewController::OnBack() {
    if (collectedCoinsCanvasGroup->gameObject().ActiveSelf()) {
        OnClickClaimButton();
    } else {
        OnClickHomeButton();
    }
}

// A screen on its way to another scene (a way on was pressed) is left with whatever it holds.
bool EndGameViewController::CollectedCoinsWaiting() const {
    return gameObject().ActiveInHierarchy() && !IsLoadingScene() &&
           collectedCoinsCanvasGroup->gameObject().ActiveSelf();
}

// The collected coins shown may still be counting up a doubling: the claim pays what they are
// counting to, and the count-up goes on only as a picture (the block is gone).
void EndGameViewController::OnClickClaimButton() {
    PlayButtonSound();
    ServicesManager::Instance()->AdManager()->SettleRewardedVideo();
    Coins().IncreaseTotalCoins(Coins().SettledCollectedCoins(), 0.25f);
    collectedCoinsCanvasGroup->gameObject().SetActive(false);
}

// The video's coins are counted up by ad orchestration once it has paid out; the claim button
// then brings the doubled amount into the wallet.
void EndGameViewController::OnClickDoubleCoinButton() {
    PlayButtonSound();
    ServicesManager::Instance()->AdManager()->ShowRewardedVideoAd(
        RewardedVideoReward::DOUBLE_COINS);
    ShowDoubleCoinButton(false);
}

void EndGameViewController::ShowDoubleCoinButton(bool shown) {
    SetShown(doubleCoinButtonTrans, shown);
    const engine::Vec2 claim = claimButtonTrans->AnchoredPosition();
    claimButtonTrans->SetAnchoredPosition({shown ? kClaimBesideDoubleX : 0.0f, claim.y});
}

void EndGameViewController::OnClickPlayButton() {
    PlayButtonSound();
    LoadScene("Ingame", 0.25f);
}

void EndGameViewController::OnClickShareButton() {
    PlayButtonSound();
    ServicesManager::Instance()->ShareManager()->NativeShare();
}

void EndGameViewController::OnClickCharacterButton() {
    PlayButtonSound();
    LoadScene("Character", 0.25f);
}

void EndGameViewController::OnClickHomeButton() {
    PlayButtonSound();
    LoadScene("Home", 0.25f);
}

// With reduced motion the sunburst stands still behind the result.
engine::FrameTask EndGameViewController::CRRotateSunbrustImage() {
    if (ComfortManager::ReducedMotion()) {
        co_return;
    }
    while (gameObject().ActiveInHierarchy()) {
        sunbrustImageTrans->SetLocalRotationZ(sunbrustImageTrans->LocalRotationZ() +
                                              75.0f * engine::Time::DeltaTime());
        co_await engine::NextFrame();
    }
}

}  // namespace Tarnwick
