#include "game/scenes/ItemTemplates.h"

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/track/BoosterController.h"
#include "game/track/DetractorController.h"
#include "game/track/ItemController.h"

namespace Tarnwick {

namespace {

// Plain markers until the pieces have their own models: small coloured boxes carrying the
// real controllers.
template <class T>
engine::Template MarkerTemplate(std::string name, const engine::Vec4& color) {
    auto mesh = engine::Mesh::Box({0.8f, 0.8f, 0.8f});
    auto material = engine::Material::Lit(color);
    return {std::move(name), [mesh, material](engine::GameObject& root) {
                auto& renderer = root.AddComponent<engine::MeshRenderer>();
                renderer.mesh = mesh;
                renderer.material = material;
                root.AddComponent<T>();
            }};
}

}  // namespace

engine::Template ItemTemplates::Item(ItemType) {
    return MarkerTemplate<ItemController>("Item", {1, 0.8f, 0.2f, 1});
}

engine::Template ItemTemplates::Booster() {
    return MarkerTemplate<BoosterController>("Booster", {0.3f, 0.85f, 0.4f, 1});
}

engine::Template ItemTemplates::Detractor() {
    return MarkerTemplate<DetractorController>("Detractor", {0.95f, 0.35f, 0.35f, 1});
}

}  // namespace Tarnwick
