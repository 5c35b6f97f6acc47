#pragma once

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace engine {
class GameObject;
class Material;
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

// For a pencil that never changes (a pick-up's), as parts of a merged mesh placed as
// AddPencilModel places them: its body of `segments` whole segments in `bodyColor`, and its
// other pieces (graphite, wooden tip, band and eraser) in their own colours.
std::vector<engine::MeshPart> PencilBodyParts(const engine::Vec4& bodyColor, int segments);
std::vector<engine::MeshPart> PencilPieceParts(int segments);

// The pencil's pieces under `parent`, standing upright on its graphite tip at the parent's
// origin: graphite, wooden cone, the hexagonal body of `segments` segments in `bodyMaterial`
// (a PencilBodyStack on the returned body object, whose local scale y is the segment count; its
// segments meet without a seam, so the body reads as one piece) and the cap — band and eraser —
// riding on the body's top. The tip's wooden cone is the object named "Wood", the cap "Cap".
engine::GameObject& AddPencilModel(engine::Transform& parent,
                                   std::shared_ptr<engine::Material> bodyMaterial,
                                   int segments = PencilModel::kDisplaySegments);

// Makes the graphite, the wooden tip, the band and the eraser of the pencil whose body is
// `body` (as AddPencilModel returns it) wear the body material's colour as a tint over their
// own, so that tinting the body (as a locked skin is) tints the whole pencil.
void TintWithBody(engine::GameObject& body);

}  // namespace Tarnwick
