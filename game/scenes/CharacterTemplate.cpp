#include "game/scenes/CharacterTemplate.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/services/CharacterInforController.h"

namespace Tarnwick {

namespace {

constexpr float kBodyRadius = 0.6f;
constexpr float kBodyHeight = 2.6f;
constexpr float kTipHeight = 0.9f;
constexpr float kGraphiteHeight = 0.3f;
constexpr float kBandHeight = 0.25f;
constexpr float kEraserHeight = 0.4f;

// The parts every pencil shares: meshes and the materials that are not the skin's.
struct PencilParts {
    std::shared_ptr<engine::Mesh> body = engine::Mesh::Cylinder(kBodyRadius, kBodyHeight, 6);
    std::shared_ptr<engine::Mesh> tip = engine::Mesh::Cone(kBodyRadius, kTipHeight, 6);
    std::shared_ptr<engine::Mesh> graphite =
        engine::Mesh::Cone(kBodyRadius * kGraphiteHeight / kTipHeight, kGraphiteHeight, 12);
    std::shared_ptr<engine::Mesh> band = engine::Mesh::Cylinder(kBodyRadius * 1.04f, kBandHeight);
    std::shared_ptr<engine::Mesh> eraser =
        engine::Mesh::Cylinder(kBodyRadius * 0.98f, kEraserHeight);
    std::shared_ptr<engine::Material> wood = engine::Material::Lit({0.96f, 0.84f, 0.64f, 1});
    std::shared_ptr<engine::Material> lead = engine::Material::Lit({0.22f, 0.22f, 0.25f, 1});
    std::shared_ptr<engine::Material> metal = engine::Material::Lit({0.78f, 0.8f, 0.84f, 1});
    std::shared_ptr<engine::Material> rubber = engine::Material::Lit({0.97f, 0.55f, 0.6f, 1});
};

engine::MeshRenderer& AddPart(engine::GameObject& root, const char* name,
                              std::shared_ptr<engine::Mesh> mesh,
                              std::shared_ptr<engine::Material> material, float height) {
    engine::GameObject& part = engine::CreateGameObject(name, &root.transform());
    part.transform().SetLocalPosition({0, height, 0});
    auto& renderer = part.AddComponent<engine::MeshRenderer>();
    renderer.mesh = std::move(mesh);
    renderer.material = std::move(material);
    return renderer;
}

}  // namespace

engine::Template CharacterTemplate(const CharacterConfiguration& character) {
    auto parts = std::make_shared<const PencilParts>();
    return {"Character " + character.characterName, [parts, character](engine::GameObject& root) {
                constexpr float kBodyBottom = kTipHeight;
                // The cones point up from their base; the pencil stands on its point, so they
                // are turned over with their bases at the top of each.
                const engine::Quat pointDown = engine::Euler(180, 0, 0);
                AddPart(root, "Tip", parts->tip, parts->wood, kTipHeight)
                    .transform()
                    .SetLocalRotation(pointDown);
                AddPart(root, "Graphite", parts->graphite, parts->lead, kGraphiteHeight)
                    .transform()
                    .SetLocalRotation(pointDown);
                engine::MeshRenderer& body =
                    AddPart(root, "Body", parts->body,
                            std::make_shared<engine::Material>(engine::Material::Shading::Lit),
                            kBodyBottom + kBodyHeight * 0.5f);
                AddPart(root, "Band", parts->band, parts->metal,
                        kBodyBottom + kBodyHeight + kBandHeight * 0.5f);
                AddPart(root, "Eraser", parts->eraser, parts->rubber,
                        kBodyBottom + kBodyHeight + kBandHeight + kEraserHeight * 0.5f);

                auto& entry = root.AddComponent<CharacterInforController>();
                entry.characterName = character.characterName;
                entry.characterPrice = character.characterPrice;
                entry.lockedColor = character.lockedColor;
                entry.unlockedColor = character.unlockedColor;
                entry.pencilBodyTexture = character.pencilBodyTexture;
                entry.meshRenderer = &body;
            }};
}

}  // namespace Tarnwick
