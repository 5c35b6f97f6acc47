/*
 * Turns anchors, pivot and Transform values into a rectangle and its map to screen pixels.
 * ComputeSpace climbs the parents recursively until it meets a canvas or runs out of parents, then
 * ResolveIn applies each level on the way back down. Within a level, LayOutIn finds the size and
 * the pivot's place, and the local scale and rotation are joined to the parent's map. Nothing is
 * cached, so a query reflects the hierarchy as it is now and costs a walk up it.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {

UiSpace ScreenSpace() {
    UiSpace space;
    space.rect = {{0, 0},
                  {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())}};
    return space;
}

// Bottom-left, bottom-right, top-right, top-left.
void ScreenCornersOf(const UiSpace& space, Vec2 corners[4]) {
    Vec2 min = space.rect.Min();
    Vec2 max = space.rect.Max();
    corners[0] = space.toScreen.Apply({min.x, min.y});
    corners[1] = space.toScreen.Apply({max.x, min.y});
    corners[2] = space.toScreen.Apply({max.x, max.y});
    corners[3] = space.toScreen.Apply({min.x, max.y});
}

// Calls SpaceOf, which may call back here, one parent higher each time; the recursion ends at a
// canvas or at an object without a parent.
UiSpace ParentSpace(const GameObject& object) {
    const Transform* parent = object.transform().Parent();
    return parent ? RectTransform::SpaceOf(parent->gameObject()) : ScreenSpace();
}

}  // namespace

void RectTransform::SetAnchors(const Vec2& min, const Vec2& max) {
    anchorMin_ = min;
    anchorMax_ = max;
}

void RectTransform::Place(const Vec2& anchor, const Vec2& anchoredPosition, const Vec2& size) {
    anchorMin_ = anchor;
    anchorMax_ = anchor;
    anchoredPosition_ = anchoredPosition;
    // With both anchors on one point the anchor area has no size, so sizeDelta_ is the whole size.
    sizeDelta_ = size;
}

void RectTransform::Stretch(float margin) {
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    pivot_ = {0.5f, 0.5f};
    anchoredPosition_ = {0, 0};
    // The anchor area is the whole parent, so the delta takes the margin off twice: a margin of 10
    // in a parent 100 wide gives a delta of -20 and a width of 80.
    sizeDelta_ = {-2 * margin, -2 * margin};
}

Vec3 RectTransform::LocalScale() const {
    return transform().LocalScale();
}
void RectTransform::SetLocalScale(const Vec3& scale) {
    transform().SetLocalScale(scale);
}

float RectTransform::LocalRotationZ() const {
    return transform().LocalEulerAngles().z;
}

void RectTransform::SetLocalRotationZ(float degrees) {
    // Replaces the whole local rotation, so any turn about x or y is lost.
    transform().SetLocalRotation(AngleAxis(degrees, {0, 0, 1}));
}

void RectTransform::LayOutIn(const UiSpace& parent, Vec2* size, Vec2* pivotInParent) const {
    // A map with a determinant near zero has no usable inverse, so the anchors decide below.
    if (fitsSafeArea_ && std::abs(parent.toScreen.Determinant()) >= 1e-8f) {
        const UiRect safe = Canvas::SafeScreenRect();
        const Affine2D toParent = parent.toScreen.Inverse();
        const Vec2 a = toParent.Apply(safe.Min());
        const Vec2 b = toParent.Apply(safe.Max());
        // Sorted again because a mirrored parent can swap the low and high corners.
        const Vec2 low = glm::min(a, b);
        *size = glm::max(a, b) - low;
        *pivotInParent = low + *size * pivot_;
        return;
    }
    const UiRect& area = parent.rect;
    // For a parent from x = -100, 200 wide, with anchors 0 and 1, a size delta of -20, pivot 0.5
    // and anchored position 5, the width is 180 and the pivot lies at x = 5.
    Vec2 anchorLow = area.position + anchorMin_ * area.size;
    Vec2 anchorHigh = area.position + anchorMax_ * area.size;
    *size = anchorHigh - anchorLow + sizeDelta_;
    *pivotInParent = anchorLow + (anchorHigh - anchorLow) * pivot_ + anchoredPosition_;
}

UiSpace RectTransform::ResolveIn(const UiSpace& parent) const {
    if (const Canvas* canvas = gameObject().GetComponent<Canvas>()) {
        return canvas->RootSpace();
    }
    Vec2 size{0, 0};
    Vec2 pivotInParent{0, 0};
    LayOutIn(parent, &size, &pivotInParent);

    UiSpace space;
    // The pivot is the origin: a width of 100 with pivot 0.25 runs from -25 to 75.
    space.rect = {-pivot_ * size, size};
    space.rasterScale = parent.rasterScale;

    const Transform& own = transform();
    Vec3 scale = own.LocalScale();
    // The z angle of the rotation, read as a turn of the x axis in the screen plane.
    Vec3 turnedX = own.LocalRotation() * Vec3{1, 0, 0};
    float angle = std::atan2(turnedX.y, turnedX.x) * kRad2Deg;
    // Applied from right to left: scale and turn about the pivot, which is still the origin, then
    // move it to its place in the parent. Another order would shift the pivot or skew the
    // rectangle.
    Affine2D local = Affine2D::Translation(pivotInParent) * Affine2D::Rotation(angle) *
                     Affine2D::Scale({scale.x, scale.y});
    // Applied before the local transform, about the centre instead of the pivot. The rectangle
    // keeps its size, but children inherit the scale through toScreen.
    if (visualScale_ != 1.0f) {
        Vec2 center = space.rect.Center();
        local = local * Affine2D::Translation(center) *
                Affine2D::Scale({visualScale_, visualScale_}) * Affine2D::Translation(-center);
    }
    space.toScreen = parent.toScreen * local;
    return space;
}

UiSpace RectTransform::ComputeSpace() const {
    return ResolveIn(ParentSpace(gameObject()));
}

UiSpace RectTransform::SpaceOf(const GameObject& object) {
    // Checked first, so a canvas overrides a RectTransform on the same object.
    if (const Canvas* canvas = object.GetComponent<Canvas>()) {
        return canvas->RootSpace();
    }
    if (const RectTransform* rect = object.GetComponent<RectTransform>()) {
        return rect->ComputeSpace();
    }
    // An object with neither is transparent to layout: its children use its parent's space.
    return ParentSpace(object);
}

void RectTransform::ScreenCorners(Vec2 corners[4]) const {
    ScreenCornersOf(ComputeSpace(), corners);
}

UiRect RectTransform::ScreenRect() const {
    return SpaceScreenBounds(ComputeSpace());
}

bool RectTransform::ContainsScreenPoint(const Vec2& point) const {
    return SpaceContainsScreenPoint(ComputeSpace(), point);
}

bool SpaceContainsScreenPoint(const UiSpace& space, const Vec2& point) {
    if (std::abs(space.toScreen.Determinant()) < 1e-8f) {
        return false;
    }
    // Testing in the rectangle's own units keeps the hit exact when it is rotated, where the
    // screen bounds would take in extra area at the corners.
    return space.rect.Contains(space.toScreen.Inverse().Apply(point));
}

UiRect SpaceScreenBounds(const UiSpace& space) {
    Vec2 corners[4];
    ScreenCornersOf(space, corners);
    Vec2 low = corners[0];
    Vec2 high = corners[0];
    // A square of 100 pixels turned by 45 degrees gets bounds about 141 pixels wide.
    for (const Vec2& corner : corners) {
        low = glm::min(low, corner);
        high = glm::max(high, corner);
    }
    return {low, high - low};
}

}  // namespace engine
