#pragma once

#include "engine/core/FrameTask.h"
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
// the video has paid out, and the in-game view then replaces this one.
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

    // Asks ad orchestration for a rewarded video; every press asks again.
    void OnClickReviveButton();
    // Gives up the offer: the level is over at once. Only a level still waiting on the offer
    // ends, so a second press (or the time bar running out after it) ends nothing again.
    void OnClickCloseButton();

private:
    engine::FrameTask CRFillOutReviveSlider(float delay);
    engine::FrameTask CRCountDownText(float delay);
    engine::FrameTask CRScaleReviveButton();
};

}  // namespace Tarnwick
