#pragma once

#include <cstddef>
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
// meshes with the same triangles share one upload; uploads that no live mesh or texture has
// used for a while are freed.
//
// When the context is lost (a phone taking it while the app was away), OnContextLost forgets
// every GL object without touching the dead context: the programs, the buffers and vertex
// arrays, and the uploads of every mesh and texture (skins and glyph pages too). The next draw
// makes them again, from the CPU-side meshes and textures, in the context current then.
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
    void OnContextLost() override;

    // The bytes of mesh triangles uploaded so far, in every context: a level that starts again
    // builds its meshes anew, alike, and adds none.
    uint64_t MeshBytesUploaded() const { return meshBytesUploaded_; }

private:
    struct MeshSlot;
    struct TextureSlot;
    struct Programs;
    struct ContextObjects;

    void DrawBackground(const RenderFrame& frame);
    void DrawBatches(const RenderFrame& frame, const std::vector<MeshBatch>& batches);
    void DrawGround(const RenderFrame& frame);
    void DrawOverlay(const RenderFrame& frame, const DrawList2D& list);
    void PointInstanceAttributes(std::size_t base);
    MeshSlot& Upload(const Mesh& mesh);
    uint32_t SlotFor(const Mesh& mesh);
    // Binds the texture (the white one for none) to the active unit, uploading it first when
    // it is new or has changed; returns its name.
    uint32_t Upload(const Texture* texture);
    void FreeUnused();
    void ReleaseStorage(MeshSlot& slot);

    std::function<void()> present_;
    // Null from a lost context until the next draw.
    std::unique_ptr<ContextObjects> gl_;
    uint64_t frame_ = 0;
    uint64_t meshBytesUploaded_ = 0;
};

}  // namespace engine
