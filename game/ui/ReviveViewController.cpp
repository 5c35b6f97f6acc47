#include "game/ui/ReviveViewController.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"

namespace Tarnwick {

// The time bar, the count-down and the two buttons' handlers come with the in-game manager
// and ad orchestration they call.
void ReviveViewController::OnShow() {
    FadeInCanvasGroup(*canvasGroup, 1.0f, 0.0f);
    StartTask(CRScaleReviveButton());
}

void ReviveViewController::OnClose() {
    canvasGroup->SetAlpha(0.0f);
    reviveSlider->SetFillAmount(1.0f);
    reviveButtonTrans->SetLocalScale(engine::kVec3One);
    gameObject().SetActive(false);
}

// A linear pulse: half a second growing from 0.8 to 1, half a second shrinking back.
engine::FrameTask ReviveViewController::CRScaleReviveButton() {
    const engine::Vec3 startScale{0.8f, 0.8f, 0.8f};
    const engine::Vec3 endScale = engine::kVec3One;
    constexpr float kScalingTime = 0.5f;
    const std::pair<engine::Vec3, engine::Vec3> halves[2] = {{startScale, endScale},
                                                             {endScale, startScale}};
    reviveButtonTrans->SetLocalScale(startScale);
    while (gameObject().ActiveInHierarchy()) {
        for (const auto& [from, to] : halves) {
            float t = 0.0f;
            while (t < kScalingTime) {
                t += engine::Time::DeltaTime();
                reviveButtonTrans->SetLocalScale(from +
                                                 (to - from) * engine::Clamp01(t / kScalingTime));
                co_await engine::NextFrame();
            }
        }
    }
}

}  // namespace Tarnwick
