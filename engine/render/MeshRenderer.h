#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Bounds.h"

namespace engine {

class Material;
class Mesh;

// Draws a mesh with a material at its object's place. Renderers sharing a mesh and a material
// are drawn together in one call.
class MeshRenderer : public Component {
public:
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> material;

    // The axis-aligned world box around the transformed mesh (empty without a mesh).
    Bounds WorldBounds() const;

    // The enabled mesh renderers, in the order they were enabled.
    static const std::vector<MeshRenderer*>& All();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
