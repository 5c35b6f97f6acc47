#pragma once

#include "engine/core/FrameTask.h"
#include "game/ui/BaseViewController.h"

namespace engine {
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace engine

namespace Tarnwick {

// The end of a level (ENDGAME_VIEW): the outcome and the level, the coins collected with the
// claim button, the wallet total, and the ways on (play, character, home, share), over a
// turning sunburst.
class EndGameViewController : public BaseViewController {
public:
    // Set by the template.
    engine::CanvasGroup* mainCanvasGroup = nullptr;
    engine::CanvasGroup* collectedCoinsCanvasGroup = nullptr;
    engine::RectTransform* topPanelTrans = nullptr;
    engine::RectTransform* resultPanelTrans = nullptr;
    engine::RectTransform* mainButtonsPanelTrans = nullptr;
    engine::RectTransform* bottonPanelTrans = nullptr;
    engine::RectTransform* levelCompletedTextTrans = nullptr;
    engine::RectTransform* levelFailedTextTrans = nullptr;
    engine::RectTransform* nextLevelButtonTrans = nullptr;
    engine::RectTransform* replayLevelButtonTrans = nullptr;
    engine::RectTransform* doubleCoinButtonTrans = nullptr;
    // Beside the double-coin button while that shows, in the block's middle without it.
    engine::RectTransform* claimButtonTrans = nullptr;
    static constexpr float kClaimBesideDoubleX = -205.0f;
    engine::RectTransform* sunbrustImageTrans = nullptr;
    engine::Text* currentLevelText = nullptr;
    engine::Text* totalCoinsText = nullptr;
    engine::Text* collectedCoinsText = nullptr;

    EndGameViewController() : BaseViewController(ViewType::ENDGAME_VIEW) {}

    void OnShow() override;
    void OnClose() override;
    // Claims the level's coins while they wait (as the claim button, not doubled); once
    // claimed, or with none, goes home as the home button.
    void OnBack() override;

    // Counts the level's coins into the wallet (after 0.25 s) and hides the coins block. A
    // doubling already watched is paid in full, even while its count-up is still running.
    void OnClickClaimButton();
    // Asks for a rewarded video that doubles the level's coins, and hides itself.
    void OnClickDoubleCoinButton();
    // The screen is up, not leaving, and the level's coins wait in its block for their claim.
    bool CollectedCoinsWaiting() const;
    // Next level or replay: which level is played follows from the stored level alone.
    void OnClickPlayButton();
    void OnClickShareButton();
    void OnClickCharacterButton();
    void OnClickHomeButton();

protected:
    void Update() override;

private:
    engine::FrameTask CRRotateSunbrustImage();
    // Shows or hides the double-coin button and places the claim button to match.
    void ShowDoubleCoinButton(bool shown);

    int shownTotalCoins_ = kNothingShown;
    int shownCollectedCoins_ = kNothingShown;
};

}  // namespace Tarnwick
