#pragma once

#include "engine/core/FrameTask.h"
#include "game/level/IngameState.h"
#include "game/ui/BaseViewController.h"

namespace engine {
class CanvasGroup;
class RectTransform;
class Text;
class UiImage;
}  // namespace engine

namespace Tarnwick {

// The second-chance offer (REVIVE_VIEW): a pulsing revive button, a draining time bar with
// its count-down, and a close button that gives up.
//
// The offer lasts the in-game manager's ReviveWaitTime, read when the view is shown. The bar
// stays full while the view fades in (0.75 s), then drains; when it is empty the level is
// over. The screen never revives the pencil itself: ad orchestration resumes the level once
// the video has paid out, and the in-game view then replaces this one. The revive button goes
// as soon as the offer ends (time-out, no thanks, a refused video), while the screen still
// shows before the end-game screen, so no video is asked for a revive that cannot be given.
class ReviveViewController : public BaseViewController {
public:
    // Set by the template.
    engine::CanvasGroup* canvasGroup = nullptr;
    engine::RectTransform* reviveButtonTrans = nullptr;
    engine::UiImage* reviveSlider = nullptr;
    engine::Text* countDownText = nullptr;

    ReviveViewController() : BaseViewController(ViewType::REVIVE_VIEW) {}

    void OnShow() override;
    void OnClose() override;
    // As the close button.
    void OnBack() override { OnClickCloseButton(); }

    // Asks ad orchestration for a revive video; every press asks again while the offer waits.
    void OnClickReviveButton();
    // Gives up the offer: the level is over at once. Only a level still waiting on the offer
    // ends, so a second press (or the time bar running out after it) ends nothing again.
    void OnClickCloseButton();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void IngameManager_IngameStateChanged(IngameState ingameState);
    engine::FrameTask CRFillOutReviveSlider(float delay);
    engine::FrameTask CRCountDownText(float delay);
    engine::FrameTask CRScaleReviveButton();
};

}  // namespace Tarnwick
