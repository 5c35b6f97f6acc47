/*
 * Assembles the playable level and ties its objects together through their public fields. The
 * order follows those references: the camera rig exists before the player that points to it, the
 * finish platform before the manager and player receive it or its parts, and the player before the
 * effects that take its body material. The rival comes at the end and is then made known to both
 * manager and player.
 */
#include "game/scenes/IngameScene.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/FieldOfViewFitter.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "game/level/IngameManager.h"
#include "game/player/CameraRootController.h"
#include "game/player/EnemyController.h"
#include "game/player/PencilBodyStack.h"
#include "game/player/PlayerController.h"
#include "game/scenes/EffectTemplates.h"
#include "game/scenes/ItemTemplates.h"
#include "game/scenes/ObstacleTemplates.h"
#include "game/scenes/PlayerTemplates.h"
#include "game/scenes/TrackTemplates.h"
#include "game/track/PoolManager.h"

namespace Tarnwick {

namespace {

using engine::GameObject;
using engine::Material;

void AddPools() {
    auto& pools = engine::CreateGameObject("PoolManager").AddComponent<PoolManager>();
    pools.platformControllerPrefab = TrackTemplates::Platform();
    pools.leftCornerPlatformControllerPrefab = TrackTemplates::Corner(CornerType::LEFT_CORNER);
    pools.rightCornerPlatformControllerPrefab = TrackTemplates::Corner(CornerType::RIGHT_CORNER);
    pools.boosterControllerPrefab = ItemTemplates::Booster();
    pools.detractorControllerPrefab = ItemTemplates::Detractor();
    // A new kind of item has to be added to this list, or the pools get no template for it.
    for (ItemType kind : {ItemType::COIN, ItemType::MAGNET, ItemType::SHIELD, ItemType::PENCIL}) {
        pools.itemControllerPrefabs.push_back({kind, ItemTemplates::Item(kind)});
    }
    // RegisterScenes passes the same configurations to the level table's loader, so levels and
    // pools work from one set of obstacles.
    pools.obstacleControllerPrefabConfigurations = ObstacleTemplates::Configurations();
}

void AddLight() {
    GameObject& light = engine::CreateGameObject("Light");
    light.transform().SetRotation(engine::Euler(50, -30, 0));
    light.AddComponent<engine::Light>();
}

}  // namespace

CameraRootController& AddCameraRig(std::shared_ptr<Material> background) {
    GameObject& root = engine::CreateGameObject("CameraRoot");
    auto& rig = root.AddComponent<CameraRootController>();
    // Being a child of the root, the camera is carried along when the rig moves and keeps its
    // local offset.
    GameObject& camera = engine::CreateGameObject("Main Camera", &root.transform());
    // The rig aims it at its framing's look target.
    camera.transform().SetLocalPosition({0, 11, -10});
    camera.AddComponent<engine::Camera>().background = std::move(background);
    // Tall phones see the track as wide as 9:16 does.
    camera.AddComponent<engine::FieldOfViewFitter>();
    rig.cameraTrans = &camera.transform();
    return rig;
}

void BuildIngameScene(const std::vector<LevelConfiguration>& levels) {
    AddPools();
    // Plain white to begin with. The camera and the manager hold the same material, so a colour
    // set through the manager's pointer shows behind the track.
    auto background = Material::Background({1, 1, 1, 1}, {1, 1, 1, 1});
    CameraRootController& rig = AddCameraRig(background);
    AddLight();
    PlayerController& player = AddPlayerPencil();
    player.cameraRootController = &rig;

    auto& manager = engine::CreateGameObject("IngameManager").AddComponent<IngameManager>();
    manager.listLevelConfiguration = levels;
    manager.backgroundMaterial = std::move(background);
    GameObject& finish = engine::Instantiate(TrackTemplates::FinishPlatform());
    manager.finishPlatformTrans = &finish;
    manager.confettiEffects = AddConfetti(finish.transform());
    // Looked up by name, so the finish template has to keep a child called "FinishPoint".
    player.finishPoint = finish.transform().Find("FinishPoint");
    // The pieces a shrinking pencil throws off are made of its body.
    AddEffectManager(
        player.pencilBodyTrans->gameObject().GetComponent<PencilBodyStack>()->segmentMaterial);
    EnemyController& rival = AddRival(levels);
    manager.rivalObject = &rival.gameObject();
    player.enemyController = &rival;
}

}  // namespace Tarnwick
