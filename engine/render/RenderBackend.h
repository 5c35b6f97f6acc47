#pragma once

#include "engine/render/Image.h"

namespace engine {

struct RenderFrame;

// Where the renderer's frames go: the GPU (GlRenderBackend) or nowhere (HeadlessRenderBackend,
// which records what would be drawn).
class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    virtual void Draw(const RenderFrame& frame) = 0;
    // The frame drawn last, before it is shown.
    virtual Image ReadPixels(const RenderFrame& frame) = 0;
    // False for a backend that rasterises nothing: its ReadPixels holds the frame's background
    // alone, so the same background gives the same picture.
    virtual bool DrawsScene() const { return true; }
    // Shows the drawn frame.
    virtual void Present() {}
    // The context the backend drew with is gone: forget everything made in it, without touching
    // it, and make it again in the context current at the next draw.
    virtual void OnContextLost() {}
};

}  // namespace engine
