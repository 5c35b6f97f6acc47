#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class RectTransform;

// A vertical list the player drags up and down with a finger, as lists on a phone scroll. The
// object it sits on is the viewport (give it a RectMask to hide what lies outside, and a graphic
// that takes presses so presses between the rows still start a drag); `Content` is the tall
// rectangle inside it that moves.
//
// The content must be anchored at a point on the viewport's top edge with its pivot on its own
// top edge: its anchored y is then the scroll offset, 0 showing its top and
// MaxOffset() = content height - viewport height showing its bottom. The offset never leaves
// that range, so a content shorter than the viewport stays at the top.
//
// A press on anything inside the viewport's subtree, once it has moved kDragThreshold pixels,
// becomes a drag that moves the content with the finger; after the release the content glides
// on and slows down, keeping `decelerationRate` of its speed per second, until it stops or
// meets an end. Everything runs on real time, so a paused game still scrolls. A drag does not
// cancel the press of a button inside the list.
//
// On the desktop the mouse wheel scrolls the list under the pointer by `wheelStep` per notch
// (turning it away from the player shows what lies above), unless a finger is on the list.
class ScrollRect : public Component {
public:
    static constexpr float kDragThreshold = 12.0f;  // screen pixels
    static constexpr float kStopSpeed = 10.0f;      // canvas units per second

    float wheelStep = 120.0f;  // canvas units per notch of the mouse wheel

    float decelerationRate = 0.135f;

    RectTransform* Content() const;
    void SetContent(RectTransform* content);

    // The scroll offset in canvas units (0 = top) and its largest value.
    float Offset() const;
    float MaxOffset() const;
    // Moves the content to `offset`, clamped to 0 ... MaxOffset(), and stops any glide.
    void SetOffset(float offset);
    // Back to the top, at rest.
    void ScrollToTop() { SetOffset(0.0f); }

    bool IsDragging() const { return dragging_; }
    // The glide's speed in canvas units per second (positive moves the content up).
    float Velocity() const { return velocity_; }

protected:
    void Update() override;
    void OnDisable() override;

private:
    // Whether `point` lies on the viewport or on something inside it that takes presses.
    bool IsOver(const Vec2& point) const;
    void Wheel(const Vec2& pointer);
    // Screen pixels to canvas units along the viewport's vertical axis.
    float CanvasUnits(float pixels) const;
    void Follow(const Vec2& pointer, float deltaTime);
    void Glide(float deltaTime);
    // Sets the offset within range; true when it had to be clamped.
    bool PlaceContent(float offset);

    Ref<RectTransform> content_;
    bool tracking_ = false;  // the pointer went down inside and is held
    bool dragging_ = false;
    Vec2 pressPosition_{0, 0};
    Vec2 lastPosition_{0, 0};
    float velocity_ = 0.0f;
};

}  // namespace engine
