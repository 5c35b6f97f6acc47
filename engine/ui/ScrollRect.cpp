/*
 * Scrolls content vertically by moving its anchored y between 0 and the height by which it exceeds
 * the viewport. Each Update either follows a held pointer or lets the remaining velocity glide and
 * the wheel act. Every move ends in PlaceContent, which clamps the offset and reports whether it
 * had to. The offset is read back from the content itself, so changes made to its position
 * elsewhere are picked up.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

RectTransform* ScrollRect::Content() const {
    return content_.Get();
}

void ScrollRect::SetContent(RectTransform* content) {
    content_ = content;
}

float ScrollRect::Offset() const {
    const RectTransform* content = content_.Get();
    return content ? content->AnchoredPosition().y : 0.0f;
}

float ScrollRect::MaxOffset() const {
    const RectTransform* content = content_.Get();
    const RectTransform* viewport = gameObject().GetComponent<RectTransform>();
    if (!content || !viewport) {
        return 0.0f;
    }
    // Content 1500 high in a viewport of 600 can move 900; shorter content cannot move at all.
    return std::max(0.0f, content->Rect().size.y - viewport->Rect().size.y);
}

void ScrollRect::SetOffset(float offset) {
    // Stops a running glide, which would otherwise carry the content away from the place just set.
    velocity_ = 0.0f;
    PlaceContent(offset);
}

bool ScrollRect::PlaceContent(float offset) {
    RectTransform* content = content_.Get();
    if (!content) {
        return false;
    }
    const float placed = std::clamp(offset, 0.0f, MaxOffset());
    content->SetAnchoredPosition({content->AnchoredPosition().x, placed});
    // True means an end was reached: with a maximum of 900, asking for 950 places 900 and returns
    // true.
    return placed != offset;
}

void ScrollRect::Update() {
    const float deltaTime = Time::UnscaledDeltaTime();
    const Vec2 pointer = Input::PointerPosition();
    // A press stops the glide at once but only starts tracking; Follow makes it a drag once the
    // pointer has moved far enough.
    if (Input::GetPointerDown() && IsOver(pointer)) {
        tracking_ = true;
        dragging_ = false;
        velocity_ = 0.0f;
        pressPosition_ = pointer;
        lastPosition_ = pointer;
    }
    if (tracking_ && Input::GetPointer()) {
        Follow(pointer, deltaTime);
    } else {
        tracking_ = false;
        dragging_ = false;
        Glide(deltaTime);
        Wheel(pointer);
    }
    // The content may have shrunk since the last frame.
    if (!dragging_ && PlaceContent(Offset())) {
        velocity_ = 0.0f;
    }
}

void ScrollRect::OnDisable() {
    tracking_ = false;
    dragging_ = false;
    velocity_ = 0.0f;
}

bool ScrollRect::IsOver(const Vec2& point) const {
    UiSystem* ui = UiSystem::Current();
    // The graphic found at the point must belong to this object or lie below it, so a press on an
    // unrelated graphic, or where there is none, does not scroll.
    const Graphic* hit = ui ? ui->GraphicAt(point) : nullptr;
    if (!hit) {
        return false;
    }
    const Transform& viewport = transform();
    return &hit->transform() == &viewport || hit->transform().IsChildOf(viewport);
}

float ScrollRect::CanvasUnits(float pixels) const {
    const RectTransform* viewport = gameObject().GetComponent<RectTransform>();
    const Affine2D toScreen = viewport ? viewport->ComputeSpace().toScreen : Affine2D();
    if (std::abs(toScreen.Determinant()) < 1e-10f) {
        return 0.0f;
    }
    // Converted as a displacement, without the map's translation: at 2 pixels per unit, 10 pixels
    // become 5 units.
    return toScreen.Inverse().ApplyVector({0.0f, pixels}).y;
}

void ScrollRect::Follow(const Vec2& pointer, float deltaTime) {
    if (!dragging_) {
        if (std::abs(pointer.y - pressPosition_.y) < kDragThreshold) {
            return;
        }
        // From here on the content follows the finger, the way already moved included.
        dragging_ = true;
        lastPosition_ = pressPosition_;
    }
    const float moved = CanvasUnits(pointer.y - lastPosition_.y);
    lastPosition_ = pointer;
    PlaceContent(Offset() + moved);
    // A frame of zero length gives no speed and would divide by zero.
    if (deltaTime > 0.0f) {
        // A short average, so that the glide takes the speed of the last moments of the drag.
        velocity_ = Lerp(velocity_, moved / deltaTime, 0.5f);
    }
}

void ScrollRect::Wheel(const Vec2& pointer) {
    const float notches = Input::ScrollDelta();
    if (notches != 0.0f && IsOver(pointer)) {
        // Positive notches lower the offset, towards the start of the content. SetOffset also ends
        // any glide.
        SetOffset(Offset() - notches * wheelStep);
    }
}

void ScrollRect::Glide(float deltaTime) {
    if (velocity_ == 0.0f) {
        return;
    }
    // Raising the rate to the elapsed time makes the slowdown independent of frame rate: two
    // frames of 0.01 s slow it as much as one of 0.02 s.
    velocity_ *= std::pow(decelerationRate, deltaTime);
    // Below the stop speed the content is not moved again; reaching either end also ends the
    // glide.
    if (std::abs(velocity_) < kStopSpeed || PlaceContent(Offset() + velocity_ * deltaTime)) {
        velocity_ = 0.0f;
    }
}

}  // namespace engine
