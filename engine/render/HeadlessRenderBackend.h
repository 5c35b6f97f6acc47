#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/RenderBackend.h"

namespace engine {

class Material;
class Mesh;

// The render backend of tests, the bot and benchmarks: no GPU, no window. It keeps a record of
// the last frame it was given, and reads back an image of the right size that holds the
// background (the scene itself is not rasterised).
class HeadlessRenderBackend : public RenderBackend {
public:
    struct MeshDraw {
        const Mesh* mesh;
        const Material* material;
        uint32_t instances;
        bool transparent;
    };

    // Makes room for the mesh draws of a busy frame, so a frame with more batches than any
    // before it does not grow the record mid-level.
    HeadlessRenderBackend();

    void Draw(const RenderFrame& frame) override;
    Image ReadPixels(const RenderFrame& frame) override;
    bool DrawsScene() const override { return false; }

    int FramesDrawn() const { return framesDrawn_; }
    // The last frame: its draw calls, its mesh draws in order, the triangles of its ground layer
    // (trails, shadows) and its overlay's commands.
    int DrawCalls() const { return drawCalls_; }
    const std::vector<MeshDraw>& MeshDraws() const { return meshDraws_; }
    std::size_t GroundTriangles() const { return groundTriangles_; }
    std::size_t OverlayCommands() const { return overlayCommands_; }

private:
    int framesDrawn_ = 0;
    int drawCalls_ = 0;
    std::vector<MeshDraw> meshDraws_;
    std::size_t groundTriangles_ = 0;
    std::size_t overlayCommands_ = 0;
};

}  // namespace engine
