#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UiSpace.h"

namespace engine {

// The rectangle of a UI element, placed inside its parent's rectangle:
//
//   - the anchors (minimum and maximum corner, as fractions of the parent's rectangle) give the
//     reference area; equal anchors make a point, spread anchors stretch with the parent;
//   - the size is the anchor area's size plus `SizeDelta`;
//   - the pivot (fractions of the own rectangle) sits at `AnchoredPosition` from the point of
//     the anchor area that lies at the pivot's fractions;
//   - the object's Transform gives the local scale (x, y) and the rotation about z, both about
//     the pivot, and the hierarchy.
//
// Units are canvas units (the 1080 x 1920 reference of a screen canvas). The parent rectangle is
// the nearest parent with a RectTransform, or the canvas, or (outside any canvas) the screen.
class RectTransform final : public Component {
public:
    const Vec2& AnchorMin() const { return anchorMin_; }
    const Vec2& AnchorMax() const { return anchorMax_; }
    const Vec2& Pivot() const { return pivot_; }
    const Vec2& AnchoredPosition() const { return anchoredPosition_; }
    const Vec2& SizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(const Vec2& anchor) { anchorMin_ = anchor; }
    void SetAnchorMax(const Vec2& anchor) { anchorMax_ = anchor; }
    void SetAnchors(const Vec2& min, const Vec2& max);
    void SetPivot(const Vec2& pivot) { pivot_ = pivot; }
    void SetAnchoredPosition(const Vec2& position) { anchoredPosition_ = position; }
    void SetSizeDelta(const Vec2& sizeDelta) { sizeDelta_ = sizeDelta; }

    // Anchors on one point, with this size: the common fixed-size element.
    void Place(const Vec2& anchor, const Vec2& anchoredPosition, const Vec2& size);
    // Anchors on the parent's corners, inset by `margin` on every side.
    void Stretch(float margin = 0.0f);

    // Makes the rectangle the surface's safe area (Canvas::SafeScreenRect) as seen from its
    // parent, whatever its anchors, anchored position and size say; its pivot, scale and
    // rotation still apply. It is for the part of a screen that holds what the player must see
    // or press, under a parent that covers the whole surface, where backgrounds and shades stay.
    // A parent collapsed to nothing (scaled to 0) leaves the rectangle to its anchors.
    void SetFitsSafeArea(bool fits) { fitsSafeArea_ = fits; }
    bool FitsSafeArea() const { return fitsSafeArea_; }

    // The object's local scale and z rotation (the Transform's), for convenience.
    Vec3 LocalScale() const;
    void SetLocalScale(const Vec3& scale);
    float LocalRotationZ() const;
    void SetLocalRotationZ(float degrees);

    // A scale about the rectangle's centre used only for drawing and hit tests (a button's
    // press feedback); it leaves the layout values alone. 1 normally.
    float VisualScale() const { return visualScale_; }
    void SetVisualScale(float scale) { visualScale_ = scale; }

    // The own rectangle (origin at the pivot) and its map to screen pixels, computed from the
    // parents now.
    UiSpace ComputeSpace() const;
    // The same, given the parent's space (used by walks from the canvas down).
    UiSpace ResolveIn(const UiSpace& parent) const;
    // The space that children of `object` are laid out in (its own, a canvas's, or the screen).
    static UiSpace SpaceOf(const GameObject& object);

    UiRect Rect() const { return ComputeSpace().rect; }
    // The corners on screen: bottom-left, bottom-right, top-right, top-left.
    void ScreenCorners(Vec2 corners[4]) const;
    // The axis-aligned bounds of the corners on screen, in pixels.
    UiRect ScreenRect() const;
    bool ContainsScreenPoint(const Vec2& point) const;

private:
    // The own rectangle's size and the pivot's place in the parent's rectangle.
    void LayOutIn(const UiSpace& parent, Vec2* size, Vec2* pivotInParent) const;

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchoredPosition_{0, 0};
    Vec2 sizeDelta_{100, 100};
    float visualScale_ = 1.0f;
    bool fitsSafeArea_ = false;
};

// True when `point` (screen pixels) lies in `space`'s rectangle; false for a collapsed space.
bool SpaceContainsScreenPoint(const UiSpace& space, const Vec2& point);
// The axis-aligned bounds on screen, in pixels, of `space`'s rectangle.
UiRect SpaceScreenBounds(const UiSpace& space);

}  // namespace engine
