#include "tests/game/player/IngameFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/storage/KeyValueStore.h"
#include "game/level/LevelTable.h"
#include "game/level/TrackLayers.h"
#include "game/scenes/TrackTemplates.h"
#include "tests/game/level/TrackFixture.h"

namespace Tarnwick {

namespace {

constexpr const char* kScene = "Ingame Test";

}  // namespace

IngameFixture::IngameFixture() {
    harness_.GetEngine().AddSystem(physics_);
    harness_.GetEngine().AddSystem(input_);
    engine::KeyValueStore::SetCurrent(&store_);
    engine::Random::Seed(20261223);
}

IngameFixture::~IngameFixture() {
    harness_.GetEngine().Scenes().UnloadAll();
    if (subscribed_) {
        IngameStateChanged.Unsubscribe(subscription_);
    }
    engine::KeyValueStore::SetCurrent(nullptr);
}

nlohmann::json IngameFixture::QuietEntry() {
    nlohmann::json entry = ValidLevelEntry();
    const char* none[] = {"CoinItemAmount", "PencilItemAmount", "BoosterAmount", "DetractorAmount",
                          "ObstacleAmount"};
    for (const char* field : none) {
        entry[std::string("min") + field] = 0;
        entry[std::string("max") + field] = 0;
    }
    entry["magnetItemFrequency"] = 0.0;
    entry["shieldItemFrequency"] = 0.0;
    entry["minPlayerMovementSpeed"] = entry["maxPlayerMovementSpeed"] =
        static_cast<int>(kMovementSpeed);
    entry["minPlayerSteeringSpeed"] = entry["maxPlayerSteeringSpeed"] =
        static_cast<int>(kSteeringSpeed);
    entry["minPlatformAmountPerPath"] = entry["maxPlatformAmountPerPath"] = 4;
    entry["minTotalPlatformAmount"] = entry["maxTotalPlatformAmount"] = 12;
    return entry;
}

void IngameFixture::StartLevel(const nlohmann::json& entry, int initialPlatformAmount) {
    config_ = MakeConfiguration(entry);
    initialPlatformAmount_ = initialPlatformAmount;
    if (subscribed_) {
        harness_.LoadScene(kScene);
        harness_.Step(1, kFrameTime);
        return;
    }
    subscription_ =
        IngameStateChanged.Subscribe([this](IngameState state) { states_.push_back(state); });
    subscribed_ = true;
    harness_.RegisterScene(kScene, [this] {
        auto& pools = engine::CreateGameObject("PoolManager").AddComponent<PoolManager>();
        pools.platformControllerPrefab = TrackTemplates::Platform();
        pools.leftCornerPlatformControllerPrefab = TrackTemplates::Corner(CornerType::LEFT_CORNER);
        pools.rightCornerPlatformControllerPrefab =
            TrackTemplates::Corner(CornerType::RIGHT_CORNER);

        engine::GameObject& rigObject = engine::CreateGameObject("CameraRoot");
        rig_ = &rigObject.AddComponent<CameraRootController>();
        engine::GameObject& camera = engine::CreateGameObject("Camera", &rigObject.transform());
        camera.transform().SetLocalPosition({0, 9, -9});
        rig_->cameraTrans = &camera.transform();

        engine::GameObject& root = engine::CreateGameObject("Player");
        root.SetLayer(TrackLayers::kPlayer);
        auto& capsule = root.AddComponent<engine::CapsuleCollider>();
        capsule.SetRadius(0.3f);
        capsule.SetHeight(2.0f);
        capsule.SetCenter({0, 1.0f, 0});
        engine::GameObject& model = engine::CreateGameObject("Model", &root.transform());
        model.transform().SetLocalPosition({0, 1.0f, 0});
        auto& renderer = model.AddComponent<engine::MeshRenderer>();
        renderer.mesh = engine::Mesh::Box({2 * kModelHalfWidth, 2, 2 * kModelHalfWidth});
        renderer.material = engine::Material::Lit({1, 1, 1, 1});
        auto& player = root.AddComponent<PlayerController>();
        player.pencilModelsTrans = &model.transform();
        player.meshRenderer = &renderer;
        player.cameraRootController = rig_;

        auto& manager = engine::CreateGameObject("IngameManager").AddComponent<IngameManager>();
        manager.initialPlatformAmount = initialPlatformAmount_;
        manager.listLevelConfiguration = {config_};
        manager.finishPlatformTrans = &engine::Instantiate(TrackTemplates::FinishPlatform());
        manager.rivalObject = &engine::CreateGameObject("Rival");
    });
    harness_.LoadScene(kScene);
    harness_.Step(1, kFrameTime);
}

void IngameFixture::StartRunning() {
    harness_.StepSeconds(IngameManager::kPlayingDelay + PlayerController::kSpeedUpTime + 0.1,
                         kFrameTime);
}

}  // namespace Tarnwick
