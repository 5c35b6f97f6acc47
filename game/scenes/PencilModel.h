#pragma once

#include <memory>

namespace engine {
class GameObject;
class Material;
class Mesh;
class Transform;
}  // namespace engine

namespace Tarnwick {

// The pencil's look, shared by the menu's display pencil and the pencils of a level.
struct PencilModel {
    // The sharpened tip below the body: graphite point and wooden cone.
    static constexpr float kTipHeight = 0.84f;
    // One body segment; the body's local scale y is its number of segments.
    static constexpr float kSegmentHeight = 0.22f;
    static constexpr float kBodyRadius = 0.42f;
    // The metal band and the eraser on the body's top.
    static constexpr float kCapHeight = 0.77f;
    // The menu's pencil.
    static constexpr int kDisplaySegments = 11;
    // The skin's square texture wraps once round the six faces (a column of it per face) and
    // spans this many segments up, about as far as round the body, so its pattern keeps its
    // shape and runs on from segment to segment.
    static constexpr int kSkinSlices = 12;
};

// The hexagonal prism of one body segment, `height` tall and centred on its origin, showing
// slice `slice` (0 = lowest, of PencilModel::kSkinSlices) of the skin's tile.
std::shared_ptr<engine::Mesh> PencilSegmentMesh(float height, int slice);

// The pencil's pieces under `parent`, standing upright on its graphite tip at the parent's
// origin: graphite, wooden cone, the hexagonal body of `segments` segments in `bodyMaterial`
// (a PencilBodyStack on the returned body object, whose local scale y is the segment count), a
// darker wooden core showing in the seams, and the cap — band and eraser — riding on the
// body's top. The tip's wooden cone is the object named "Wood", the cap "Cap".
engine::GameObject& AddPencilModel(engine::Transform& parent,
                                   std::shared_ptr<engine::Material> bodyMaterial,
                                   int segments = PencilModel::kDisplaySegments);

}  // namespace Tarnwick
