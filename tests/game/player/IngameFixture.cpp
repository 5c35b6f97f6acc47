/*
 * Builds a small, repeatable level in a headless engine and gives tests the means to drive it
 * frame by frame. The constructor plugs in physics, input and storage, and StartLevel turns a JSON
 * entry into a configuration, registers the scene once and loads it. The scene's builder reads its
 * settings from the fixture's members at load time, so they must be set before StartLevel. The
 * stepping helpers then advance the same harness, while a subscription collects level states for
 * Reached.
 */
#include "tests/game/player/IngameFixture.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/storage/KeyValueStore.h"
#include "game/level/LevelTable.h"
#include "game/level/TrackLayers.h"
#include "game/player/EnemyController.h"
#include "game/player/PencilBodyStack.h"
#include "game/scenes/EffectTemplates.h"
#include "game/scenes/IngameScene.h"
#include "game/scenes/PlayerTemplates.h"
#include "game/scenes/TrackTemplates.h"
#include "game/scenes/ViewTemplates.h"
#include "game/ui/ViewManager.h"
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

// Unloading comes first, while the physics world, input and store the scene's objects use still
// exist. Those members are declared after the harness and so are destroyed before it. The
// subscription must go too, because its callback holds this fixture's pointer.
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
    // Equal minimum and maximum leave no range to draw from, so the amounts do not depend on the
    // random seed.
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
    // The flag also tells that the scene is registered. A second call only reloads it, and the
    // builder picks up the new configuration; recorded states are kept, so a test that wants a
    // fresh record clears them itself.
    if (subscribed_) {
        harness_.LoadScene(kScene);
        harness_.Step(1, kFrameTime);
        return;
    }
    // Subscribing before the load lets states raised while loading be recorded as well.
    subscription_ =
        IngameStateChanged.Subscribe([this](IngameState state) { states_.push_back(state); });
    subscribed_ = true;
    harness_.RegisterScene(kScene, [this] {
        if (withViews_) {
            engine::Instantiate(ViewManagerTemplate());
        }
        auto& pools = engine::CreateGameObject("PoolManager").AddComponent<PoolManager>();
        pools.platformControllerPrefab = TrackTemplates::Platform();
        pools.leftCornerPlatformControllerPrefab = TrackTemplates::Corner(CornerType::LEFT_CORNER);
        pools.rightCornerPlatformControllerPrefab =
            TrackTemplates::Corner(CornerType::RIGHT_CORNER);

        // Points into the loaded scene and is replaced on each load, so a reference from Rig()
        // must not be kept across levels.
        rig_ = &AddCameraRig(nullptr);

        PlayerController& player = AddPlayerPencil();
        player.cameraRootController = rig_;
        AddEffectManager(
            player.pencilBodyTrans->gameObject().GetComponent<PencilBodyStack>()->segmentMaterial);

        auto& manager = engine::CreateGameObject("IngameManager").AddComponent<IngameManager>();
        manager.initialPlatformAmount = initialPlatformAmount_;
        // Filled before AddRival is handed the same list below.
        manager.listLevelConfiguration = {config_};
        engine::GameObject& finish = engine::Instantiate(TrackTemplates::FinishPlatform());
        manager.finishPlatformTrans = &finish;
        player.finishPoint = finish.transform().Find("FinishPoint");
        EnemyController& rival = AddRival(manager.listLevelConfiguration);
        manager.rivalObject = &rival.gameObject();
        player.enemyController = &rival;
    });
    harness_.LoadScene(kScene);
    harness_.Step(1, kFrameTime);
}

EnemyController& IngameFixture::Rival() {
    return *Manager().rivalObject->GetComponent<EnemyController>();
}

float IngameFixture::BodyLength() {
    return Player().pencilBodyTrans->LocalScale().y;
}

engine::GameObject& IngameFixture::AddObstacle(const engine::Vec3& position) {
    engine::GameObject& obstacle = engine::CreateGameObject("Obstacle");
    obstacle.SetLayer(TrackLayers::kObstacle);
    obstacle.AddComponent<engine::BoxCollider>().SetSize({1, 1, 1});
    obstacle.transform().SetPosition(position);
    return obstacle;
}

IngameViewController& IngameFixture::Hud() {
    return *ViewManager::Instance()->IngameViewController();
}

// The condition is tested before the first step, so one that already holds returns 0. On a timeout
// the failure is not fatal: the caller carries on after at most a frame or so beyond the limit.
double IngameFixture::StepUntil(const std::function<bool()>& done, double limit) {
    double stepped = 0.0;
    while (!done()) {
        if (stepped > limit) {
            ADD_FAILURE() << "nothing happened in " << limit << " s";
            break;
        }
        harness_.Step(1, kFrameTime);
        stepped += kFrameTime;
    }
    return stepped;
}

// Pending segments count towards the goal: with 6 segments, 1 pending and a goal of 10, it asks
// for 10 - 6 - 1 = 3. A smaller goal gives a negative amount. Waiting for nothing pending keeps
// later steps from changing the length.
void IngameFixture::GrowTo(int segments) {
    Player().UpdatePencilBody(segments - Player().BodySegmentCount() - Player().CurrentAddedBody());
    StepUntil([&] {
        return Player().BodySegmentCount() == segments && Player().CurrentAddedBody() == 0;
    });
}

void IngameFixture::SetBody(int segments) {
    Player().pencilBodyTrans->SetLocalScale({1.0f, static_cast<float>(segments), 1.0f});
}

// Times are taken after the step that showed the change, so the earliest is one frame. Several
// segments changing within one frame give a single entry.
std::vector<double> IngameFixture::BodyChanges(double seconds, const std::function<bool()>& stop) {
    std::vector<double> changes;
    int count = Player().BodySegmentCount();
    for (double t = 0.0; t < seconds && !stop();) {
        harness_.Step(1, kFrameTime);
        t += kFrameTime;
        if (Player().BodySegmentCount() != count) {
            count = Player().BodySegmentCount();
            changes.push_back(t);
        }
    }
    return changes;
}

bool IngameFixture::Reached(IngameState state) const {
    return std::find(states_.begin(), states_.end(), state) != states_.end();
}

void IngameFixture::StartRunning() {
    harness_.StepSeconds(IngameManager::kPlayingDelay + PlayerController::kSpeedUpTime + 0.1,
                         kFrameTime);
}

}  // namespace Tarnwick
