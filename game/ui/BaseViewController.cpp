#include "game/ui/BaseViewController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/services/ComfortManager.h"
#include "game/services/ServicesManager.h"
#include "game/services/SoundManager.h"
#include "game/ui/EasyType.h"
#include "game/ui/LoadingManager.h"

namespace Tarnwick {

namespace {

using engine::FrameTask;
using engine::Vec2;

// The eased share of the animation done after `t` of `duration` seconds, within [0, 1].
float EasedShare(float t, float duration) {
    float share = duration > 0.0f ? std::min(t / duration, 1.0f) : 1.0f;
    return engine::Clamp01(EasyType::MatchedLerpType(LerpType::EaseOutQuart, share));
}

// The full share lands on `end` itself, which start + (end - start) x 1 may miss by a bit.
float Blend(float start, float end, float k) {
    return k >= 1.0f ? end : start + (end - start) * k;
}

Vec2 Blend(const Vec2& start, const Vec2& end, float k) {
    return {Blend(start.x, end.x, k), Blend(start.y, end.y, k)};
}

// The shared rule of the view animations: one step per frame from the calling frame on, each
// handing `apply` the eased share; the step that reaches `duration` hands it 1, and the task
// ends one frame later without another step.
// With reduced motion every screen animation runs in a share of its time, so panels arrive
// nearly at once instead of sweeping across the screen.
template <class Apply>
FrameTask Animate(float duration, Apply apply) {
    if (ComfortManager::ReducedMotion()) {
        duration *= ComfortManager::kReducedAnimationShare;
    }
    float t = 0.0f;
    do {
        t += engine::Time::DeltaTime();
        if (!apply(EasedShare(t, duration))) {
            co_return;
        }
        co_await engine::NextFrame();
    } while (t < duration);
}

}  // namespace

void BaseViewController::MoveRectTransform(engine::RectTransform& rect, const Vec2& startPos,
                                           const Vec2& endPos, float movingTime) {
    StartTask(CRMoveRect(rect, startPos, endPos, movingTime));
}

void BaseViewController::ScaleRectTransform(engine::RectTransform& rect, const Vec2& startScale,
                                            const Vec2& endScale, float scalingTime) {
    StartTask(CRScaleRect(rect, startScale, endScale, scalingTime));
}

void BaseViewController::FadeInCanvasGroup(engine::CanvasGroup& canvasGroup, float fadingTime,
                                           float delay) {
    StartTask(CRFadeInCanvasGroup(canvasGroup, fadingTime, delay));
}

void BaseViewController::FadeOutCanvasGroup(engine::CanvasGroup& canvasGroup, float fadingTime) {
    StartTask(CRFadeOutCanvasGroup(canvasGroup, fadingTime));
}

// The view stays shown until the "Loading" scene shows its own view, so a scene button can
// be pressed again during the delay and after it; one change is all it asks for.
void BaseViewController::LoadScene(const std::string& sceneName, float delay) {
    if (loadingScene_) {
        return;
    }
    // A closed view starts no task, and so asks for nothing.
    loadingScene_ = StartTask(CRLoadScene(sceneName, delay)).slot != engine::kNoTask;
}

void BaseViewController::OnDisable() {
    loadingScene_ = false;
}

void BaseViewController::PlayButtonSound() {
    SoundManager::PlayServicesSound(&SoundManager::Button);
}

void BaseViewController::ShowCount(engine::Text& text, int value, int& shown) {
    if (value != shown) {
        shown = value;
        text.SetText(std::to_string(value));
    }
}

// The rounding (to nearest, ties to even) lets a panel that stopped a fraction short of its
// place count as in place, so showing a view again does not make it jump back to its start.
FrameTask BaseViewController::CRMoveRect(engine::Ref<engine::RectTransform> rect, Vec2 startPos,
                                         Vec2 endPos, float movingTime) {
    const Vec2 current = rect->AnchoredPosition();
    if (std::nearbyint(current.x) == endPos.x && std::nearbyint(current.y) == endPos.y) {
        co_return;
    }
    rect->SetAnchoredPosition(startPos);
    co_await Animate(movingTime, [rect, startPos, endPos](float k) {
        if (!rect) {
            return false;
        }
        rect->SetAnchoredPosition(Blend(startPos, endPos, k));
        return true;
    });
}

FrameTask BaseViewController::CRScaleRect(engine::Ref<engine::RectTransform> rect, Vec2 startScale,
                                          Vec2 endScale, float scalingTime) {
    rect->SetLocalScale({startScale.x, startScale.y, 0.0f});
    co_await Animate(scalingTime, [rect, startScale, endScale](float k) {
        if (!rect) {
            return false;
        }
        const Vec2 scale = Blend(startScale, endScale, k);
        rect->SetLocalScale({scale.x, scale.y, 0.0f});
        return true;
    });
}

FrameTask BaseViewController::CRFadeInCanvasGroup(engine::Ref<engine::CanvasGroup> canvasGroup,
                                                  float fadingTime, float delay) {
    co_await engine::WaitSeconds(delay);
    if (!canvasGroup) {
        co_return;
    }
    canvasGroup->SetAlpha(0.0f);
    co_await Animate(fadingTime, [canvasGroup](float k) {
        if (!canvasGroup) {
            return false;
        }
        canvasGroup->SetAlpha(Blend(0.0f, 1.0f, k));
        return true;
    });
}

FrameTask BaseViewController::CRFadeOutCanvasGroup(engine::Ref<engine::CanvasGroup> canvasGroup,
                                                   float fadingTime) {
    canvasGroup->SetAlpha(1.0f);
    co_await Animate(fadingTime, [canvasGroup](float k) {
        if (!canvasGroup) {
            return false;
        }
        canvasGroup->SetAlpha(Blend(1.0f, 0.0f, k));
        return true;
    });
}

FrameTask BaseViewController::CRLoadScene(std::string sceneName, float delay) {
    co_await engine::WaitSeconds(delay);
    LoadingManager::SetTargetScene(sceneName);
    engine::Engine::Get().Scenes().LoadScene(LoadingManager::kLoadingScene);
}

}  // namespace Tarnwick
