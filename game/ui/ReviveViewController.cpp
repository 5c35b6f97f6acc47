#include "game/ui/ReviveViewController.h"

#include <string>
#include <utility>

#include "engine/core/DecimalText.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/ads/AdManager.h"
#include "game/level/IngameManager.h"
#include "game/services/ServicesManager.h"

namespace Tarnwick {

namespace {

// The time bar and the count-down wait this long, while the view fades in.
constexpr float kCountDownDelay = 0.75f;

// Seconds in their shortest form: "5" for 5, "4.5" for 4.5.
std::string SecondsText(float seconds) {
    return engine::ShortestDecimal(seconds);
}

}  // namespace

// Outside a level (no in-game manager) there is no offer to count down: the view only fades
// in and pulses its button.
void ReviveViewController::OnShow() {
    reviveButtonTrans->gameObject().SetActive(true);
    FadeInCanvasGroup(*canvasGroup, 1.0f, 0.0f);
    StartTask(CRScaleReviveButton());
    if (IngameManager::Instance() == nullptr) {
        return;
    }
    StartTask(CRFillOutReviveSlider(kCountDownDelay));
    StartTask(CRCountDownText(kCountDownDelay));
}

void ReviveViewController::OnClose() {
    canvasGroup->SetAlpha(0.0f);
    reviveSlider->SetFillAmount(1.0f);
    reviveButtonTrans->SetLocalScale(engine::kVec3One);
    gameObject().SetActive(false);
}

void ReviveViewController::OnEnable() {
    IngameStateChanged.Subscribe(this, &ReviveViewController::IngameManager_IngameStateChanged);
}

void ReviveViewController::OnDisable() {
    IngameStateChanged.Unsubscribe(this, &ReviveViewController::IngameManager_IngameStateChanged);
    BaseViewController::OnDisable();
}

void ReviveViewController::IngameManager_IngameStateChanged(IngameState ingameState) {
    if (ingameState != IngameState::Ingame_Revive) {
        reviveButtonTrans->gameObject().SetActive(false);
    }
}

void ReviveViewController::OnClickReviveButton() {
    PlayButtonSound();
    if (const IngameManager* level = IngameManager::Instance();
        level != nullptr && level->IngameState() != IngameState::Ingame_Revive) {
        return;
    }
    ServicesManager::Instance()->AdManager()->ShowRewardedVideoAd(RewardedVideoReward::REVIVE);
}

void ReviveViewController::OnClickCloseButton() {
    PlayButtonSound();
    if (IngameManager* level = IngameManager::Instance();
        level != nullptr && level->IngameState() == IngameState::Ingame_Revive) {
        level->GameOver();
    }
}

// A linear drain from full to empty over the offer's time; the level is over when it is empty.
// A level that has gone meanwhile (its scene unloaded) has nothing left to end.
engine::FrameTask ReviveViewController::CRFillOutReviveSlider(float delay) {
    countDownText->SetText(SecondsText(IngameManager::Instance()->ReviveWaitTime()));
    co_await engine::WaitSeconds(delay);
    if (IngameManager::Instance() == nullptr) {
        co_return;
    }
    const float waitTime = IngameManager::Instance()->ReviveWaitTime();
    float t = 0.0f;
    while (t < waitTime) {
        t += engine::Time::DeltaTime();
        reviveSlider->SetFillAmount(1.0f - engine::Clamp01(t / waitTime));
        co_await engine::NextFrame();
    }
    if (IngameManager* level = IngameManager::Instance()) {
        level->GameOver();
    }
}

// One step down every second after the delay, the last one reading 0 (or below 0 for an
// offer of a fractional length).
engine::FrameTask ReviveViewController::CRCountDownText(float delay) {
    float waitTime = IngameManager::Instance()->ReviveWaitTime();
    countDownText->SetText(SecondsText(waitTime));
    co_await engine::WaitSeconds(delay);
    while (waitTime > 0.0f) {
        waitTime -= 1.0f;
        co_await engine::WaitSeconds(1.0f);
        countDownText->SetText(SecondsText(waitTime));
    }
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
