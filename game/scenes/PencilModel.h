#pragma once

#include <memory>

namespace engine {
class GameObject;
class Material;
class Transform;
}  // namespace engine

namespace Tarnwick {

// The pencil's pieces under `parent`, standing upright on its graphite tip: graphite, wooden
// cone, hexagonal body in `bodyMaterial`, metal band and eraser. Everything above the graphite
// is raised by `raise`. Returns the body piece.
engine::GameObject& AddPencilModel(engine::Transform& parent,
                                   std::shared_ptr<engine::Material> bodyMaterial, float raise);

}  // namespace Tarnwick
