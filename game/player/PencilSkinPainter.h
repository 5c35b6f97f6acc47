#pragma once

#include <memory>

#include "engine/core/Component.h"

namespace engine {
class Material;
}

namespace Tarnwick {

// Paints the in-game pencil's body with the selected skin's texture when the scene starts (the
// services are set up by then). A stored skin index outside the roster leaves the plain body.
class PencilSkinPainter : public engine::Component {
public:
    std::shared_ptr<engine::Material> pencilBodyMaterial;

protected:
    void Start() override;
};

}  // namespace Tarnwick
