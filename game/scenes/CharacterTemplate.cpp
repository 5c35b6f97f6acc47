#include "game/scenes/CharacterTemplate.h"

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ShadowBlob.h"
#include "game/scenes/PencilModel.h"
#include "game/services/CharacterInforController.h"

namespace Tarnwick {

namespace {

// The body's segments share the one material the skin paints; any of them serves.
engine::MeshRenderer* RendererOf(engine::GameObject& model, const engine::Material& material) {
    std::vector<engine::MeshRenderer*> renderers;
    model.GetComponentsInChildren(renderers, true);
    for (engine::MeshRenderer* renderer : renderers) {
        if (renderer->material.get() == &material) {
            return renderer;
        }
    }
    return nullptr;
}

}  // namespace

engine::Template CharacterTemplate(const CharacterConfiguration& character) {
    return {"Character " + character.characterName, [character](engine::GameObject& root) {
                auto& shadow = root.AddComponent<engine::ShadowBlob>();
                shadow.radius = 0.9f;
                // Just above the podium's top, which is just above the stage.
                shadow.groundHeight = 0.03f;
                auto bodyMaterial = std::make_shared<engine::Material>();
                engine::GameObject& body = AddPencilModel(root.transform(), bodyMaterial);
                // The locked tint darkens the whole pencil, not only its body.
                TintWithBody(body);
                auto& entry = root.AddComponent<CharacterInforController>();
                entry.characterName = character.characterName;
                entry.characterPrice = character.characterPrice;
                entry.lockedColor = character.lockedColor;
                entry.unlockedColor = character.unlockedColor;
                entry.pencilBodyTexture = character.pencilBodyTexture;
                entry.meshRenderer = RendererOf(body, *bodyMaterial);
            }};
}

}  // namespace Tarnwick
