/*
 * Turns a canvas's mode and size, the screen and the main camera into a UiSpace: a rectangle
 * centred on zero, a map to screen pixels and a raster scale. Screen canvases take their scale
 * from the safe area but are centred on the whole surface. World canvases go through
 * WorldRootSpace, which also decides visibility for RootSpace and IsVisible. OnEnable and
 * OnDisable maintain the one process-wide list that Enabled hands out.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace engine {

namespace {

// The enabled canvases of the process, kept in enabling order for the UI system's walk.
// Room for a level's canvases (its screens and every floating label), so that enabling one
// mid-level does not grow the list.
constexpr std::size_t kReservedCanvases = 128;

std::vector<Canvas*>& EnabledCanvases() {
    static std::vector<Canvas*> canvases = [] {
        std::vector<Canvas*> list;
        list.reserve(kReservedCanvases);
        return list;
    }();
    return canvases;
}

}  // namespace

float Canvas::ScreenScaleFactor() {
    const Vec2 safe = SafeScreenRect().size;
    float byWidth = safe.x / kReferenceWidth;
    float byHeight = safe.y / kReferenceHeight;
    // A safe area of 1080 x 2400 gives ratios of 1 and 1.25, so the scale is 1. The floor keeps
    // RootSpace's division by the scale finite.
    return std::max(std::min(byWidth, byHeight), 1e-4f);
}

UiRect Canvas::SafeScreenRect() {
    const SafeAreaInsets& insets = Screen::SafeArea();
    const Vec2 screen{static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    const Vec2 low{std::clamp(insets.left, 0.0f, screen.x - 1.0f),
                   std::clamp(insets.bottom, 0.0f, screen.y - 1.0f)};
    // Measured from low, so that oversized insets still leave one pixel: with a width of 100, left
    // 150 and right 20, low.x is 99 and high.x is max(80, 100) = 100.
    const Vec2 high{std::max(screen.x - std::max(insets.right, 0.0f), low.x + 1.0f),
                    std::max(screen.y - std::max(insets.top, 0.0f), low.y + 1.0f)};
    return {low, high - low};
}

UiSpace Canvas::RootSpace() const {
    bool visible = false;
    return RootSpace(&visible);
}

UiSpace Canvas::RootSpace(bool* visible) const {
    if (mode_ == RenderMode::World) {
        return WorldRootSpace(visible);
    }
    *visible = true;
    float scale = ScreenScaleFactor();
    Vec2 screen{static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    Vec2 size = screen / scale;
    UiSpace space;
    space.rect = {-size * 0.5f, size};
    space.toScreen = Affine2D::Translation(screen * 0.5f) * Affine2D::Scale({scale, scale});
    space.rasterScale = scale * Screen::PixelScale();
    return space;
}

bool Canvas::IsVisible() const {
    if (mode_ == RenderMode::Screen) {
        return true;
    }
    bool visible = false;
    WorldRootSpace(&visible);
    return visible;
}

float Canvas::SceneDepth() const {
    const Camera* camera = Camera::Main();
    if (!camera) {
        return 0.0f;
    }
    const Vec3 toCamera = camera->transform().Position() - transform().Position();
    const float distance = Length(toCamera);
    // Capped so that the pulled point stays at least the near distance from the camera; an object
    // already closer than that is not pulled at all.
    const float pull =
        std::clamp(depthPull_, 0.0f, std::max(distance - camera->nearClipPlane, 0.0f));
    const Vec3 point = distance > 0.0f ? transform().Position() + toCamera * (pull / distance)
                                       : transform().Position();
    const Vec4 clip = camera->ViewProjectionMatrix() * Vec4(point, 1.0f);
    return clip.w > 1e-12f ? std::clamp(clip.z / clip.w, -1.0f, 1.0f) : -1.0f;
}

const std::vector<Canvas*>& Canvas::Enabled() {
    // This is the live list, not a copy: enabling or disabling a canvas during a walk changes it
    // under the caller.
    return EnabledCanvases();
}

void Canvas::OnEnable() {
    EnabledCanvases().push_back(this);
}

void Canvas::OnDisable() {
    std::erase(EnabledCanvases(), this);
}

UiSpace Canvas::WorldRootSpace(bool* visible) const {
    UiSpace space;
    space.rect = {-worldSize_ * 0.5f, worldSize_};
    // The zero map is set first, so both early returns below hand back a collapsed canvas.
    space.toScreen = Affine2D::Scale({0, 0});
    // Texts keep the atlas of their size at the reference distance; nearer or farther labels
    // scale those glyphs.
    space.rasterScale = ScreenScaleFactor() * Screen::PixelScale();
    *visible = false;
    const Camera* camera = Camera::Main();
    if (!camera) {
        return space;
    }
    Vec3 seen = camera->WorldToScreenPoint(transform().Position());
    if (seen.z <= camera->nearClipPlane) {
        return space;
    }
    // With a reference distance of 10, a label at depth 20 gets half the screen scale.
    float scale = ScreenScaleFactor() * referenceDistance_ / seen.z;
    space.toScreen = Affine2D::Translation({seen.x, seen.y}) * Affine2D::Scale({scale, scale});
    *visible = true;
    return space;
}

}  // namespace engine
