#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UiSpace.h"

namespace engine {

// The root of a UI tree. Everything below it with a RectTransform is laid out in its space and
// drawn by the UI system while the canvas is enabled and active.
//
// A screen canvas covers the window. Its layout is made for a 1080 x 1920 portrait reference
// and scaled by the smaller of width / 1080 and height / 1920 of the surface's safe area
// (SafeScreenRect: the surface less the system's cut-outs, Screen::SafeArea), so the whole
// reference area always fits inside the safe area; the spare room on the other axis widens (or
// heightens) the canvas, and anchored elements follow their edges. The canvas itself covers the
// whole surface, for backgrounds and shades; what the player must see or press goes under a
// rectangle that fits the safe area (RectTransform::SetFitsSafeArea).
//
// A world canvas is a label standing in the 3D scene: its rectangle (`WorldSize` canvas units,
// pivot at its centre) is placed at the point where the main camera sees the canvas object,
// and its size shrinks with distance (true size at `ReferenceDistance`). Nothing is drawn while
// the object is behind the camera. A world canvas is hidden by the scene in front of it: its
// shapes are depth-tested at the depth of its point, brought `DepthPull` units nearer the camera
// (a label hanging over a body of its own, like a number over the pencil, is not cut by it).
class Canvas final : public Component {
public:
    static constexpr float kReferenceWidth = 1080.0f;
    static constexpr float kReferenceHeight = 1920.0f;

    enum class RenderMode { Screen, World };

    RenderMode Mode() const { return mode_; }
    void SetMode(RenderMode mode) { mode_ = mode; }

    // Canvases draw lowest order first; world canvases always before screen canvases. Equal
    // orders draw in the order they were enabled, except world canvases: farthest from the
    // main camera first, so nearer labels cover farther ones.
    int SortOrder() const { return sortOrder_; }
    void SetSortOrder(int order) { sortOrder_ = order; }

    const Vec2& WorldSize() const { return worldSize_; }
    void SetWorldSize(const Vec2& size) { worldSize_ = size; }
    float ReferenceDistance() const { return referenceDistance_; }
    void SetReferenceDistance(float distance) { referenceDistance_ = distance; }
    float DepthPull() const { return depthPull_; }
    void SetDepthPull(float units) { depthPull_ = units; }
    // The normalised device depth (-1 near to 1 far) a world canvas is drawn at, for the main
    // camera; 0 without one.
    float SceneDepth() const;

    // Screen pixels per canvas unit of a screen canvas at the current window size and safe area.
    static float ScreenScaleFactor();
    // The safe area of the surface in screen pixels (origin at the bottom-left): the surface
    // less Screen::SafeArea's insets, never less than one pixel each way.
    static UiRect SafeScreenRect();

    // The canvas's own rectangle and its map to screen pixels, for this frame's window and
    // camera. A world canvas behind the camera gets a collapsed (zero) map.
    UiSpace RootSpace() const;
    // The same, and in *visible what IsVisible says, from one look at the camera.
    UiSpace RootSpace(bool* visible) const;
    // False for a world canvas whose object is behind the camera or with no camera.
    bool IsVisible() const;

    // Every enabled canvas on an active object, in the order they were enabled.
    static const std::vector<Canvas*>& Enabled();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    UiSpace WorldRootSpace(bool* visible) const;

    RenderMode mode_ = RenderMode::Screen;
    int sortOrder_ = 0;
    Vec2 worldSize_{200, 100};
    float referenceDistance_ = 10.0f;
    float depthPull_ = 0.0f;
};

}  // namespace engine
