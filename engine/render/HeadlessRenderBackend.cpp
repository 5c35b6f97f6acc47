/*
 * Turns each frame it is given into counts and a list of mesh draws, without touching a GPU. Draw
 * overwrites the record of the frame before, while the frame count keeps adding up. ReadPixels
 * works from the passed frame alone, so it needs no earlier Draw and changes no record.
 */
#include "engine/render/HeadlessRenderBackend.h"

#include "engine/render/DrawList2D.h"
#include "engine/render/RenderFrame.h"

namespace engine {

namespace {

// The renderer makes room for this many opaque and as many transparent batches.
constexpr std::size_t kReservedMeshDraws = 512;

}  // namespace

HeadlessRenderBackend::HeadlessRenderBackend() {
    meshDraws_.reserve(kReservedMeshDraws);
}

void HeadlessRenderBackend::Draw(const RenderFrame& frame) {
    ++framesDrawn_;
    drawCalls_ = frame.DrawCalls();
    // Clearing keeps the vector's capacity, so later frames refill the same storage.
    meshDraws_.clear();
    for (const MeshBatch& batch : frame.opaqueBatches) {
        meshDraws_.push_back({batch.mesh, batch.material, batch.instanceCount, false});
    }
    for (const MeshBatch& batch : frame.transparentBatches) {
        meshDraws_.push_back({batch.mesh, batch.material, batch.instanceCount, true});
    }
    groundTriangles_ = frame.groundIndices.size() / 3;
    overlayCommands_ = frame.overlay ? frame.overlay->Commands().size() : 0;
}

Image HeadlessRenderBackend::ReadPixels(const RenderFrame& frame) {
    Image image(frame.width, frame.height);
    for (int y = 0; y < frame.height; ++y) {
        // A height of 3 gives t = 0, 0.5 and 1 from top to bottom; a single row would divide by
        // zero, so it takes the top colour.
        float t = frame.height > 1 ? static_cast<float>(y) / (frame.height - 1) : 0.0f;
        uint32_t rgba = DrawList2D::PackColor(Lerp(frame.topColor, frame.bottomColor, t));
        std::array<uint8_t, 3> rgb{static_cast<uint8_t>(rgba), static_cast<uint8_t>(rgba >> 8),
                                   static_cast<uint8_t>(rgba >> 16)};
        for (int x = 0; x < frame.width; ++x) {
            image.SetPixel(x, y, rgb);
        }
    }
    return image;
}

}  // namespace engine
