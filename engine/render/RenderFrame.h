#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class DrawList2D;
class Material;
class Mesh;

// A corner of the coloured triangles laid on the ground (trails, shadow blobs).
struct ColorVertex {
    Vec3 position;
    uint32_t rgba;  // r in the lowest byte, straight alpha
};

// One drawn copy of a mesh: its placement and a colour multiplied with the material's.
struct InstanceData {
    Mat4 model;
    Vec3 normalMatrix[3];  // columns of the inverse transpose of the model's 3 x 3 part
    Vec4 color;
};

// Copies of one mesh with one material, drawn in one call.
struct MeshBatch {
    const Mesh* mesh;
    const Material* material;
    uint32_t firstInstance;
    uint32_t instanceCount;
};

// Everything one frame draws, in drawing order: the background, the opaque batches (nearest
// first), the ground layer, the transparent batches (farthest first), then the 2D overlay,
// whose labels standing in the scene are depth-tested against it. The renderer fills it from
// the scene; a backend draws it.
struct RenderFrame {
    int width = 0;
    int height = 0;
    Vec4 topColor{0, 0, 0, 1};
    Vec4 bottomColor{0, 0, 0, 1};

    bool hasCamera = false;
    Mat4 viewProjection{1.0f};
    // The way the light travels (unit), its colour times intensity, and the ambient colour.
    Vec3 lightDirection{0, -1, 0};
    Vec3 lightColor{1, 1, 1};
    Vec3 ambientColor{0.4f, 0.4f, 0.4f};

    std::vector<InstanceData> instances;
    std::vector<MeshBatch> opaqueBatches;
    std::vector<MeshBatch> transparentBatches;
    // Blended over the floor, depth-tested but not hiding what lies under them.
    std::vector<ColorVertex> groundVertices;
    std::vector<uint32_t> groundIndices;

    const DrawList2D* overlay = nullptr;

    // Draw calls a backend makes for this frame: one for the background, one per batch, one
    // for the ground layer, one per overlay command.
    int DrawCalls() const;
};

}  // namespace engine
