#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Material;
class Mesh;
class MeshRenderer;
class Transform;
}  // namespace engine

namespace Tarnwick {

// Shows a pencil's body as a stack of segments. It sits on the body object, whose local scale y
// is the number of segments (whole while the body grows and shrinks, fractional while it burns
// down at the finish): every frame the scale changed, it lays out one segment mesh per whole
// segment plus a shortened one for the fraction, each `segmentHeight` tall whatever the scale,
// puts the cap (band and eraser, a sibling of the body) on the body's top and fits the shield
// bubble round it all. An empty body shows nothing and leaves the cap on the body's foot.
//
// The segments are the body object's children, so hiding the body hides them all.
class PencilBodyStack : public engine::Component {
public:
    // A piece of the pencil besides the body (tip, band, eraser) that wears the body's tint:
    // its material shows `color` times the segments' colour, every frame.
    struct TintedPart {
        engine::MeshRenderer* renderer = nullptr;
        engine::Vec4 color{1, 1, 1, 1};
    };

    // Set by the template. The segment meshes are centred on their origin, `segmentHeight`
    // tall so that the segments meet without a gap, and taken in turn from the foot up (so each
    // can show its own slice of the skin).
    std::vector<std::shared_ptr<engine::Mesh>> segmentMeshes;
    std::shared_ptr<engine::Material> segmentMaterial;
    float segmentHeight = 0.22f;
    // Tinted with the body, so a tint on it (a locked skin's) covers the whole pencil.
    std::vector<TintedPart> tintedParts;
    // Kept at the body's top, in the body's parent.
    engine::Transform* capTrans = nullptr;
    float capHeight = 0.0f;
    // A unit sphere in the body's parent (the shield bubble), stretched round the whole pencil
    // from its foot at the parent's origin to the top of the cap, `wrapRadius` wide.
    engine::Transform* wrapTrans = nullptr;
    float wrapRadius = 1.0f;

    // Segment objects made when the body wakes (before the scene's first frame, or when a
    // template's clone wakes), so a body that grows up to this length makes none while it
    // plays. Set it, and the meshes, before the body wakes.
    int preparedSegmentCount = 0;

    // Lays the stack out for the body's current scale at once (it also happens every frame).
    void Layout();
    // How many segment objects have been made so far (they are reused, never destroyed).
    int SegmentObjectCount() const { return static_cast<int>(listSegment_.size()); }

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;

private:
    engine::MeshRenderer& AddSegment();
    void TintParts();

    std::vector<engine::Ref<engine::MeshRenderer>> listSegment_;
    float laidLength_ = -1.0f;
};

}  // namespace Tarnwick
