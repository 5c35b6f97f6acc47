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

private:
    engine::FrameTask CRScaleReviveButton();
};

}  // namespace Tarnwick
