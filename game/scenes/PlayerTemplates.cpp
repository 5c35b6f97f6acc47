#include "game/scenes/PlayerTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ShadowBlob.h"
#include "engine/render/TrailRenderer.h"
#include "game/level/TrackLayers.h"
#include "game/player/PencilSkinPainter.h"
#include "game/player/PlayerController.h"
#include "game/scenes/PencilModel.h"

namespace Tarnwick {

using engine::GameObject;

// Upright on its point, its body in the selected skin, a capsule on the player layer for the
// pieces of track to see, and the line it draws.
PlayerController& AddPlayerPencil() {
    GameObject& root = engine::CreateGameObject("Player");
    root.SetLayer(TrackLayers::kPlayer);
    auto& capsule = root.AddComponent<engine::CapsuleCollider>();
    capsule.SetRadius(0.42f);
    capsule.SetHeight(4.0f);
    capsule.SetCenter({0, 2.0f, 0});
    root.AddComponent<engine::ShadowBlob>().radius = 0.8f;

    GameObject& models = engine::CreateGameObject("PencilModels", &root.transform());
    auto bodyMaterial = engine::Material::Lit({1, 1, 1, 1});
    root.AddComponent<PencilSkinPainter>().pencilBodyMaterial = bodyMaterial;
    GameObject& body = AddPencilModel(models.transform(), std::move(bodyMaterial), 0.3f);

    GameObject& trailObject = engine::CreateGameObject("Trail", &root.transform());
    auto& trail = trailObject.AddComponent<engine::TrailRenderer>();
    trail.width = 0.7f;
    trail.time = 6.0f;

    auto& player = root.AddComponent<PlayerController>();
    player.pencilModelsTrans = &models.transform();
    player.meshRenderer = body.GetComponent<engine::MeshRenderer>();
    player.trailRenderer = &trail;
    return player;
}

GameObject& AddRival() {
    GameObject& rival = engine::CreateGameObject("Rival");
    rival.SetActive(false);
    return rival;
}

}  // namespace Tarnwick
