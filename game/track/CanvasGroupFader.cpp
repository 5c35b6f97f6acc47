/*
 * Animates a signed number and then frees it for reuse. OnSetup sets the text and colour and
 * starts CRFadeOut, which spreads the rise, fade and rest over frames.
 */
#include "game/track/CanvasGroupFader.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace Tarnwick {

void CanvasGroupFader::OnSetup(int amount) {
    const std::string digits = std::to_string(amount);
    amountText->SetText(amount > 0 ? "+" + digits : digits);
    amountText->SetColor(amount < 0 ? lossColor : gainColor);
    StartTask(CRFadeOut());
}

engine::FrameTask CanvasGroupFader::CRFadeOut() {
    const engine::Vec3 start = transform().LocalPosition();
    const engine::Vec3 end = start + engine::kVec3Up;
    float t = 0.0f;
    while (t < kRiseTime) {
        // Time is added before the move, so the last pass has t / kRiseTime at 1 or more.
        t += engine::Time::DeltaTime();
        transform().SetLocalPosition(engine::Lerp(start, end, t / kRiseTime));
        co_await engine::NextFrame();
    }
    t = 0.0f;
    while (t < kFadeTime) {
        t += engine::Time::DeltaTime();
        canvasGroup->SetAlpha(engine::Lerp(1.0f, 0.0f, t / kFadeTime));
        co_await engine::NextFrame();
    }
    co_await engine::WaitSeconds(kRestTime);
    // OnSetup does not touch the alpha, so without this the next use would rise unseen.
    canvasGroup->SetAlpha(1.0f);
    transform().SetParent(nullptr);
    gameObject().SetActive(false);
}

}  // namespace Tarnwick
