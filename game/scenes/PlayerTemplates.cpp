#include "game/scenes/PlayerTemplates.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ShadowBlob.h"
#include "engine/render/TrailRenderer.h"
#include "game/level/LevelConfiguration.h"
#include "game/level/TrackLayers.h"
#include "game/player/EnemyController.h"
#include "game/player/HitFeedback.h"
#include "game/player/PencilBodyStack.h"
#include "game/player/PencilSkinPainter.h"
#include "game/player/PlayerController.h"
#include "game/scenes/PencilModel.h"

namespace Tarnwick {

namespace {

using engine::GameObject;
using engine::Vec3;

constexpr float kTrailWidth = 0.7f;
const engine::Vec4 kRivalBodyColor{0.62f, 0.4f, 0.92f, 1};
const engine::Vec4 kShieldColor{0.35f, 0.7f, 1.0f, 0.35f};

// The hull of a pencil with an empty body: the graphite point, the tip's wide end and the cap
// on it. Only a pencil that has lost its body tumbles, so this is the shape that lands.
std::vector<Vec3> EmptyPencilHull() {
    std::vector<Vec3> points{{0, 0, 0}};
    const float top = PencilModel::kTipHeight + PencilModel::kCapHeight;
    for (float y : {PencilModel::kTipHeight, top}) {
        for (int corner = 0; corner < 6; ++corner) {
            const float angle = static_cast<float>(corner) * 1.04719755f;
            points.push_back({PencilModel::kBodyRadius * std::cos(angle), y,
                              PencilModel::kBodyRadius * std::sin(angle)});
        }
    }
    return points;
}

// The model object: a kinematic body carrying the pencil's pieces, with its hull and a shadow.
GameObject& AddModel(const char* name, engine::Transform& parent) {
    GameObject& models = engine::CreateGameObject(name, &parent);
    models.AddComponent<engine::MeshCollider>().SetPoints(EmptyPencilHull());
    models.AddComponent<engine::Rigidbody>().SetKinematic(true);
    models.AddComponent<engine::ShadowBlob>().radius = 0.8f;
    return models;
}

engine::TrailRenderer& AddTrail(engine::Transform& parent, float time) {
    GameObject& trailObject = engine::CreateGameObject("Trail", &parent);
    auto& trail = trailObject.AddComponent<engine::TrailRenderer>();
    trail.width = kTrailWidth;
    trail.time = time;
    return trail;
}

// A translucent blue bubble that the body's stack keeps round the whole pencil.
engine::Transform& AddShield(engine::Transform& models, PencilBodyStack& stack) {
    GameObject& shield = engine::CreateGameObject("Shield", &models);
    auto& renderer = shield.AddComponent<engine::MeshRenderer>();
    renderer.mesh = engine::Mesh::Sphere(1.0f, 24, 16);
    renderer.material = engine::Material::Lit(kShieldColor);
    renderer.material->SetTransparent(true);
    stack.wrapTrans = &shield.transform();
    stack.wrapRadius = 1.3f;
    stack.Layout();
    shield.SetActive(false);
    return shield.transform();
}

// The rival's length is drawn with the integer RandomRange(min, max): max excluded, min when
// the range is empty.
int LongestRival(const std::vector<LevelConfiguration>& levels) {
    int longest = 0;
    for (const LevelConfiguration& level : levels) {
        longest = std::max({longest, level.MinEnemyLength(), level.MaxEnemyLength() - 1});
    }
    return longest;
}

}  // namespace

PlayerController& AddPlayerPencil() {
    GameObject& root = engine::CreateGameObject("Player");
    root.SetLayer(TrackLayers::kPlayer);
    // What the pieces of track find; a trigger, so the tumbling model does not bounce off it.
    auto& capsule = root.AddComponent<engine::CapsuleCollider>();
    capsule.SetRadius(0.42f);
    capsule.SetHeight(4.0f);
    capsule.SetCenter({0, 2.0f, 0});
    capsule.SetTrigger(true);

    GameObject& models = AddModel("PencilModels", root.transform());
    auto bodyMaterial = engine::Material::Lit({1, 1, 1, 1});
    root.AddComponent<PencilSkinPainter>().pencilBodyMaterial = bodyMaterial;
    GameObject& body = AddPencilModel(models.transform(), std::move(bodyMaterial), 0);

    auto& player = root.AddComponent<PlayerController>();
    player.pencilModelsTrans = &models.transform();
    player.pencilBodyTrans = &body.transform();
    auto& stack = *body.GetComponent<PencilBodyStack>();
    // Most runs end shorter than this.
    stack.preparedSegmentCount = 64;
    player.shieldObjectTrans = &AddShield(models.transform(), stack);
    auto& feedback = root.AddComponent<HitFeedback>();
    feedback.bodyMaterial = stack.segmentMaterial;
    feedback.shieldMaterial =
        player.shieldObjectTrans->gameObject().GetComponent<engine::MeshRenderer>()->material;
    player.hitFeedback = &feedback;
    player.modelRigidBody = models.GetComponent<engine::Rigidbody>();
    player.meshRenderer =
        models.transform().Find("Wood")->gameObject().GetComponent<engine::MeshRenderer>();
    player.meshCollider = models.GetComponent<engine::MeshCollider>();
    player.trailRenderer = &AddTrail(root.transform(), 6.0f);
    player.obstacleLayerMask = TrackLayers::Mask(TrackLayers::kObstacle);
    player.finishLayerMask = TrackLayers::Mask(TrackLayers::kFinish);
    player.trackLayerMask = TrackLayers::Mask(TrackLayers::kTrack);
    return player;
}

EnemyController& AddRival(const std::vector<LevelConfiguration>& levels) {
    GameObject& root = engine::CreateGameObject("Rival");
    GameObject& models = AddModel("RivalModels", root.transform());
    GameObject& body =
        AddPencilModel(models.transform(), engine::Material::Lit(kRivalBodyColor), 0);
    body.GetComponent<PencilBodyStack>()->preparedSegmentCount = LongestRival(levels);

    auto& rival = root.AddComponent<EnemyController>();
    rival.modelsTrans = &models.transform();
    rival.pencilBodyTrans = &body.transform();
    rival.modelRigidBody = models.GetComponent<engine::Rigidbody>();
    // It draws its whole spiral, so none of the line ages out.
    rival.trailRenderer = &AddTrail(models.transform(), PlayerController::kFinishTrailTime);
    root.SetActive(false);
    return rival;
}

}  // namespace Tarnwick
