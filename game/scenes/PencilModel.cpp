#include "game/scenes/PencilModel.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace Tarnwick {

namespace {

using engine::GameObject;
using engine::Material;
using engine::Mesh;

GameObject& AddMesh(const char* name, std::shared_ptr<Mesh> mesh,
                    std::shared_ptr<Material> material, const engine::Vec3& position,
                    engine::Transform& parent) {
    GameObject& object = engine::CreateGameObject(name, &parent);
    object.transform().SetLocalPosition(position);
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    renderer.mesh = std::move(mesh);
    renderer.material = std::move(material);
    return object;
}

}  // namespace

GameObject& AddPencilModel(engine::Transform& parent, std::shared_ptr<Material> bodyMaterial,
                           float raise) {
    const engine::Vec3 tipDown{180, 0, 0};
    AddMesh("Graphite", Mesh::Cone(0.16f, 0.3f, 12), Material::Lit({0.25f, 0.25f, 0.3f, 1}),
            {0, 0.3f, 0}, parent)
        .transform()
        .SetLocalEulerAngles(tipDown);
    AddMesh("Wood", Mesh::Cone(0.42f, 0.75f, 6), Material::Lit({0.98f, 0.84f, 0.64f, 1}),
            {0, 0.75f + raise, 0}, parent)
        .transform()
        .SetLocalEulerAngles(tipDown);
    GameObject& body = AddMesh("Body", Mesh::Cylinder(0.42f, 2.4f, 6), std::move(bodyMaterial),
                               {0, 1.95f + raise, 0}, parent);
    AddMesh("Band", Mesh::Cylinder(0.44f, 0.32f), Material::Lit({0.78f, 0.8f, 0.86f, 1}),
            {0, 3.31f + raise, 0}, parent);
    AddMesh("Eraser", Mesh::Cylinder(0.41f, 0.45f), Material::Lit({1.0f, 0.55f, 0.62f, 1}),
            {0, 3.695f + raise, 0}, parent);
    return body;
}

}  // namespace Tarnwick
