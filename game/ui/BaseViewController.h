#pragma once

#include <limits>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/FrameTask.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/ui/ViewType.h"

namespace engine {
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace engine

namespace Tarnwick {

// The base of every screen. ViewManager calls OnShow after activating the view's object and
// OnClose when another view is shown (and once right after the view is created); every view
// parks its panels in OnClose, deactivates its object, and animates them back in OnShow.
//
// The animations are frame tasks of the view, so closing the view (deactivating it) ends them,
// and ends a pending LoadScene too. All four share one rule, on the frame's scaled delta time:
// the first step runs in the frame of the call, each step sets the value at the EaseOutQuart
// of the elapsed share of the duration, the step that reaches the duration sets exactly the
// end value, and the task ends in the following frame without writing.
class BaseViewController : public engine::Component {
public:
    Tarnwick::ViewType ViewType() const { return viewType_; }

    virtual void OnShow() {}
    virtual void OnClose() {}
    // What the back action does while this view is in front (BackRouter's table); nothing
    // unless the view says otherwise.
    virtual void OnBack() {}

    // Slides `rect`'s anchored position from `startPos` to `endPos`. A rectangle already at
    // `endPos` (each coordinate rounded to the nearest whole unit) is left alone.
    void MoveRectTransform(engine::RectTransform& rect, const engine::Vec2& startPos,
                           const engine::Vec2& endPos, float movingTime);
    // Scales `rect` from `startScale` to `endScale`; the depth of the scale is written as 0.
    void ScaleRectTransform(engine::RectTransform& rect, const engine::Vec2& startScale,
                            const engine::Vec2& endScale, float scalingTime);
    // After `delay` seconds (during which the group keeps its alpha), fades it from 0 to 1.
    void FadeInCanvasGroup(engine::CanvasGroup& canvasGroup, float fadingTime, float delay);
    // Fades the group from 1 to 0 at once.
    void FadeOutCanvasGroup(engine::CanvasGroup& canvasGroup, float fadingTime);
    // After `delay` seconds, goes to `sceneName` through the "Loading" scene, unless this view
    // is closed first. Only the first call counts until the view is closed: a second press of
    // a scene button while the first change is under way does nothing.
    void LoadScene(const std::string& sceneName, float delay);
    // Whether a LoadScene of this view is under way (from the call until the view is closed).
    bool IsLoadingScene() const { return loadingScene_; }

protected:
    explicit BaseViewController(Tarnwick::ViewType viewType) : viewType_(viewType) {}

    // Closing the view drops its pending scene change with its tasks. A view that overrides
    // this calls it too.
    void OnDisable() override;

    // The button sound every button handler plays first (silent while no registry is up).
    static void PlayButtonSound();

    // A counter refreshed every frame: writes `value` in plain decimal into `text` only when
    // it differs from `shown` (the value last written, updated here; kNothingShown at first),
    // so an unchanged counter builds no string.
    static constexpr int kNothingShown = std::numeric_limits<int>::min();
    static void ShowCount(engine::Text& text, int value, int& shown);

private:
    engine::FrameTask CRMoveRect(engine::Ref<engine::RectTransform> rect, engine::Vec2 startPos,
                                 engine::Vec2 endPos, float movingTime);
    engine::FrameTask CRScaleRect(engine::Ref<engine::RectTransform> rect, engine::Vec2 startScale,
                                  engine::Vec2 endScale, float scalingTime);
    engine::FrameTask CRFadeInCanvasGroup(engine::Ref<engine::CanvasGroup> canvasGroup,
                                          float fadingTime, float delay);
    engine::FrameTask CRFadeOutCanvasGroup(engine::Ref<engine::CanvasGroup> canvasGroup,
                                           float fadingTime);
    engine::FrameTask CRLoadScene(std::string sceneName, float delay);

    Tarnwick::ViewType viewType_;
    bool loadingScene_ = false;
};

}  // namespace Tarnwick
