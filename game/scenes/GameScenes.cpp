#include "game/scenes/GameScenes.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ShadowBlob.h"
#include "engine/render/TrailRenderer.h"
#include "game/level/IngameManager.h"
#include "game/level/LevelTable.h"
#include "game/level/TrackLayers.h"
#include "game/player/CameraRootController.h"
#include "game/player/PencilSkinPainter.h"
#include "game/player/PlayerController.h"
#include "game/scenes/GameFiles.h"
#include "game/scenes/ServicesSettings.h"
#include "game/scenes/ServicesTemplate.h"
#include "game/scenes/ShowViewOnStart.h"
#include "game/scenes/TrackTemplates.h"
#include "game/scenes/ViewTemplates.h"
#include "game/track/BoosterController.h"
#include "game/track/DetractorController.h"
#include "game/track/ItemController.h"
#include "game/track/ObstacleController.h"
#include "game/track/PoolManager.h"
#include "game/ui/HomeManager.h"
#include "game/ui/LoadingManager.h"

namespace Tarnwick {

namespace {

using engine::GameObject;
using engine::Material;
using engine::Mesh;
using engine::Vec3;
using engine::Vec4;

// The long-lived objects every scene carries, so that any scene can also be started by
// itself; only the first copy of each stays (ServicesManager, ViewManager).
void AddLongLivedObjects(const engine::Template& services) {
    engine::Instantiate(services);
    engine::Instantiate(ViewManagerTemplate());
}

void AddCamera(const Vec3& position, const Vec3& target, const Vec4& top, const Vec4& bottom) {
    GameObject& camera = engine::CreateGameObject("Main Camera");
    camera.transform().SetPosition(position);
    camera.transform().LookAt(target);
    camera.AddComponent<engine::Camera>().background = Material::Background(top, bottom);
    GameObject& light = engine::CreateGameObject("Light");
    light.transform().SetRotation(engine::Euler(50, -30, 0));
    light.AddComponent<engine::Light>();
}

GameObject& AddMesh(const char* name, std::shared_ptr<Mesh> mesh,
                    std::shared_ptr<Material> material, const Vec3& position,
                    engine::Transform& parent) {
    GameObject& object = engine::CreateGameObject(name, &parent);
    object.transform().SetLocalPosition(position);
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    renderer.mesh = std::move(mesh);
    renderer.material = std::move(material);
    return object;
}

// The pencil's pieces under `parent`, standing upright on its graphite tip; everything above
// the graphite is raised by `raise`. Returns the body piece.
GameObject& AddPencilModel(engine::Transform& parent, std::shared_ptr<Material> bodyMaterial,
                           float raise) {
    const Vec3 tipDown{180, 0, 0};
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

// The pencil on display in the menu: upright, about 4 units tall, its body in `bodyMaterial`.
engine::Transform& AddDisplayPencil(std::shared_ptr<Material> bodyMaterial) {
    GameObject& pencil = engine::CreateGameObject("Character");
    pencil.transform().SetPosition({0, 0.6f, 0});
    pencil.AddComponent<engine::ShadowBlob>().radius = 0.9f;
    engine::Transform& parent = pencil.transform();
    AddPencilModel(parent, std::move(bodyMaterial), 0.0f);
    return parent;
}

void BuildHome(const engine::Template& services) {
    AddLongLivedObjects(services);
    AddCamera({0, 3.2f, -11}, {0, 2.4f, 0}, {0.55f, 0.78f, 0.98f, 1}, {1.0f, 0.86f, 0.78f, 1});
    auto bodyMaterial = Material::Lit({1, 1, 1, 1});
    engine::Transform& pencil = AddDisplayPencil(bodyMaterial);
    GameObject& manager = engine::CreateGameObject("HomeManager");
    auto& home = manager.AddComponent<HomeManager>();
    home.characterTrans = &pencil;
    home.pencilBodyMaterial = std::move(bodyMaterial);
}

// A calm gradient behind the loading view.
void BuildLoading(const engine::Template& services) {
    AddLongLivedObjects(services);
    AddCamera({0, 0, -10}, {0, 0, 0}, {0.62f, 0.58f, 0.96f, 1}, {0.98f, 0.76f, 0.82f, 1});
    engine::CreateGameObject("LoadingManager").AddComponent<LoadingManager>();
}

void AddViewStarter(ViewType viewType) {
    engine::CreateGameObject("ShowViewOnStart").AddComponent<ShowViewOnStart>().viewType = viewType;
}

// Plain markers for the items, gates and obstacles the platforms fill themselves with, until
// their own models are made: small coloured boxes carrying the real controllers.
template <class T>
engine::Template MarkerTemplate(std::string name, const Vec4& color) {
    auto mesh = Mesh::Box({0.8f, 0.8f, 0.8f});
    auto material = Material::Lit(color);
    return {std::move(name), [mesh, material](GameObject& root) {
                auto& renderer = root.AddComponent<engine::MeshRenderer>();
                renderer.mesh = mesh;
                renderer.material = material;
                root.AddComponent<T>();
            }};
}

PoolManager& AddPools() {
    auto& pools = engine::CreateGameObject("PoolManager").AddComponent<PoolManager>();
    pools.platformControllerPrefab = TrackTemplates::Platform();
    pools.leftCornerPlatformControllerPrefab = TrackTemplates::Corner(CornerType::LEFT_CORNER);
    pools.rightCornerPlatformControllerPrefab = TrackTemplates::Corner(CornerType::RIGHT_CORNER);
    pools.boosterControllerPrefab =
        MarkerTemplate<BoosterController>("Booster", {0.3f, 0.85f, 0.4f, 1});
    pools.detractorControllerPrefab =
        MarkerTemplate<DetractorController>("Detractor", {0.95f, 0.35f, 0.35f, 1});
    for (ItemType kind : {ItemType::COIN, ItemType::MAGNET, ItemType::SHIELD, ItemType::PENCIL}) {
        pools.itemControllerPrefabs.push_back(
            {kind, MarkerTemplate<ItemController>("Item", {1, 0.8f, 0.2f, 1})});
    }
    const Vec4 danger{0.85f, 0.25f, 0.25f, 1};
    for (ObstacleType kind : {ObstacleType::SPIKE_OBSTACLE, ObstacleType::SAW_OBSTACLE,
                              ObstacleType::SPINNER_OBSTACLE, ObstacleType::SWINGER_OBSTACLE}) {
        const std::string id = "Obstacle_" + std::to_string(static_cast<int>(kind));
        pools.obstacleControllerPrefabConfigurations.emplace_back(
            kind, std::vector<ObstacleControllerPrefab>{
                      {id, MarkerTemplate<ObstacleController>(id, danger)}});
    }
    return pools;
}

// The pencil the player runs with: upright on its point, its body in the selected skin, a
// capsule on the player layer for the corners to see, and the line it draws.
PlayerController& AddPlayerPencil() {
    GameObject& root = engine::CreateGameObject("Player");
    root.SetLayer(TrackLayers::kPlayer);
    auto& capsule = root.AddComponent<engine::CapsuleCollider>();
    capsule.SetRadius(0.42f);
    capsule.SetHeight(4.0f);
    capsule.SetCenter({0, 2.0f, 0});
    root.AddComponent<engine::ShadowBlob>().radius = 0.8f;

    GameObject& models = engine::CreateGameObject("PencilModels", &root.transform());
    auto bodyMaterial = Material::Lit({1, 1, 1, 1});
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

// The camera rig: the root follows the pencil, the camera sits behind and above it.
CameraRootController& AddCameraRig(std::shared_ptr<Material> background) {
    GameObject& root = engine::CreateGameObject("CameraRoot");
    auto& rig = root.AddComponent<CameraRootController>();
    GameObject& camera = engine::CreateGameObject("Main Camera", &root.transform());
    camera.transform().SetLocalPosition({0, 11, -10});
    camera.transform().LookAt({0, 0, 9});
    camera.AddComponent<engine::Camera>().background = std::move(background);
    rig.cameraTrans = &camera.transform();
    GameObject& light = engine::CreateGameObject("Light");
    light.transform().SetRotation(engine::Euler(50, -30, 0));
    light.AddComponent<engine::Light>();
    return rig;
}

void BuildIngame(const engine::Template& services) {
    AddLongLivedObjects(services);
    PoolManager& pools = AddPools();
    auto table = LevelTable::Load(GameFiles::ContentPath("levels.json"),
                                  pools.obstacleControllerPrefabConfigurations);
    auto background = Material::Background({1, 1, 1, 1}, {1, 1, 1, 1});
    CameraRootController& rig = AddCameraRig(background);
    PlayerController& player = AddPlayerPencil();
    player.cameraRootController = &rig;

    auto& manager = engine::CreateGameObject("IngameManager").AddComponent<IngameManager>();
    if (table) {
        manager.listLevelConfiguration = std::move(*table);
    }
    manager.backgroundMaterial = std::move(background);
    manager.finishPlatformTrans = &engine::Instantiate(TrackTemplates::FinishPlatform());
    GameObject& rival = engine::CreateGameObject("Rival");
    rival.SetActive(false);
    manager.rivalObject = &rival;
}

void BuildCharacter(const engine::Template& services) {
    AddLongLivedObjects(services);
    AddCamera({0, 3.2f, -11}, {0, 2.4f, 0}, {0.98f, 0.8f, 0.6f, 1}, {0.75f, 0.6f, 0.95f, 1});
    AddViewStarter(ViewType::CHARACTER_VIEW);
}

}  // namespace

void RegisterScenes(engine::SceneManager& scenes, const ServicesSettings& settings) {
    engine::Template services = ServicesTemplate(settings);
    scenes.Register("Home", [services] { BuildHome(services); });
    scenes.Register(LoadingManager::kLoadingScene, [services] { BuildLoading(services); });
    scenes.Register("Ingame", [services] { BuildIngame(services); });
    scenes.Register("Character", [services] { BuildCharacter(services); });
}

}  // namespace Tarnwick
