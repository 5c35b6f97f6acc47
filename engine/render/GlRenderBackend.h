#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/render/RenderBackend.h"

namespace engine {

class DrawList2D;
class Mesh;
class Texture;
struct MeshBatch;

// Draws frames with OpenGL ES 3.0 into the context current on this thread (the window makes
// it). Meshes and textures are uploaded on first use and again when their version moves on;
// uploads that no live mesh or texture has used for a while are freed.
class GlRenderBackend : public RenderBackend {
public:
    // Compiles the shaders; the context must be current. `present` shows a drawn frame (the
    // window's buffer swap).
    explicit GlRenderBackend(std::function<void()> present);
    ~GlRenderBackend() override;
    GlRenderBackend(const GlRenderBackend&) = delete;
    GlRenderBackend& operator=(const GlRenderBackend&) = delete;

    void Draw(const RenderFrame& frame) override;
    Image ReadPixels(const RenderFrame& frame) override;
    void Present() override;

private:
    struct MeshSlot;
    struct TextureSlot;
    struct Programs;

    void DrawBackground(const RenderFrame& frame);
    void DrawBatches(const RenderFrame& frame, const std::vector<MeshBatch>& batches);
    void DrawGround(const RenderFrame& frame);
    void DrawOverlay(const RenderFrame& frame, const DrawList2D& list);
    const MeshSlot& Upload(const Mesh& mesh);
    uint32_t Upload(const Texture* texture);
    void FreeUnused();

    std::function<void()> present_;
    std::unique_ptr<Programs> programs_;
    std::vector<MeshSlot> meshes_;
    std::vector<TextureSlot> textures_;
    uint32_t instanceBuffer_ = 0;
    uint32_t groundArray_ = 0;
    uint32_t groundBuffers_[2] = {0, 0};
    uint32_t overlayArray_ = 0;
    uint32_t overlayBuffers_[2] = {0, 0};
    uint32_t emptyArray_ = 0;
    uint32_t whiteTexture_ = 0;
    uint64_t frame_ = 0;
};

}  // namespace engine
