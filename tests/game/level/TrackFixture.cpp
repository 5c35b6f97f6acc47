/*
 * Sets up the scene that the level and track tests play in and hands it to the track builder. The
 * constructor registers a build callback and loads the scene at once; the callback fills the pools
 * and sets the finish, rival and runner pointers. Begin then needs those pointers, so it can only
 * follow a finished load. After that the runner walks by its own Update, while
 * OnCollideCornerPlatform merely notes a corner for Update to act on.
 */
#include "tests/game/level/TrackFixture.h"

#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/level/CornerPlatformController.h"
#include "game/level/LevelTable.h"
#include "game/level/PathPlanner.h"
#include "game/level/TrackLayers.h"
#include "game/scenes/TrackTemplates.h"
#include "game/track/BoosterController.h"
#include "game/track/DetractorController.h"
#include "game/track/ItemController.h"
#include "game/track/ObstacleController.h"

namespace Tarnwick {

namespace {

constexpr const char* kScene = "Track Test";

// A small visible piece carrying component T.
template <class T>
engine::Template PieceTemplate(std::string name, engine::Vec4 color) {
    // Mesh and material are made once with the template and captured, not made anew for each
    // object built from it.
    auto mesh = engine::Mesh::Box({0.8f, 0.8f, 0.8f});
    auto material = engine::Material::Lit(color);
    return {std::move(name), [mesh, material](engine::GameObject& root) {
                auto& renderer = root.AddComponent<engine::MeshRenderer>();
                renderer.mesh = mesh;
                renderer.material = material;
                // T goes on last, so the renderer is already in place when T is added.
                root.AddComponent<T>();
            }};
}

}  // namespace

engine::Vec3 TestRunner::RunnerPosition() const {
    return transform().Position();
}

// Only records the corner: the runner keeps its heading until Update finds it at the centre. A
// second corner reported before that replaces the pending turn, though both stay in cornersSeen.
void TestRunner::OnCollideCornerPlatform(CornerPlatformController& corner) {
    cornersSeen.push_back(&corner);
    turnPending_ = true;
    turnCentre_ = corner.CenterPosition();
    turnDirection_ = corner.GetForwardDirection();
}

void TestRunner::Awake() {
    gameObject().SetLayer(TrackLayers::kPlayer);
    auto& body = gameObject().AddComponent<engine::CapsuleCollider>();
    body.SetRadius(0.3f);
    body.SetHeight(2.0f);
    // The centre is raised by half the height, so the capsule stands on the object's origin
    // instead of straddling it.
    body.SetCenter({0, 1.0f, 0});
}

void TestRunner::Update() {
    engine::Vec3 position = transform().Position() + direction * speed * engine::Time::DeltaTime();
    // The dot product is how far the new position lies past the corner's centre along the present
    // heading. With the centre 2 units ahead and a step of 3 it is 1, so the runner is put back on
    // the centre and the extra unit is dropped. Without that snap each turn would leave it off the
    // middle of the next straight by the overshoot.
    if (turnPending_ && engine::Dot(position - turnCentre_, direction) >= 0.0f) {
        position = turnCentre_;
        direction = turnDirection_;
        turnPending_ = false;
    }
    transform().SetPosition(position);
}

nlohmann::json ValidLevelEntry() {
    return {
        {"minLevel", 1},
        {"backgroundTopColor", {0.8, 0.9, 1.0, 1.0}},
        {"backgroundBottomColor", {1.0, 0.95, 0.85, 1.0}},
        {"pencilDrawColor", {0.4, 0.3, 1.0, 1.0}},
        {"backgroundMusicClip", "sounds/music_sunny_steps.wav"},
        {"minPlayerMovementSpeed", 15},
        {"maxPlayerMovementSpeed", 35},
        {"minPlayerSteeringSpeed", 15},
        {"maxPlayerSteeringSpeed", 20},
        {"minEnemyLength", 5},
        {"maxEnemyLength", 15},
        {"minCoinItemAmount", 1},
        {"maxCoinItemAmount", 5},
        {"minPencilItemAmount", 1},
        {"maxPencilItemAmount", 1},
        {"magnetItemFrequency", 0.1},
        {"shieldItemFrequency", 0.1},
        {"minTotalPlatformAmount", 30},
        {"maxTotalPlatformAmount", 60},
        {"minPlatformAmountPerPath", 5},
        {"maxPlatformAmountPerPath", 8},
        {"minBoosterAmount", 1},
        {"maxBoosterAmount", 1},
        {"minBoostUpAmount", 1},
        {"maxBoostUpAmount", 2},
        {"minDetractorAmount", 1},
        {"maxDetractorAmount", 1},
        {"minDetractAmount", 1},
        {"maxDetractAmount", 2},
        {"minObstacleAmount", 1},
        {"maxObstacleAmount", 1},
        {"listObstacleConfiguration",
         {{{"obstacleType", "SPIKE_OBSTACLE"}, {"frequency", 1.0}},
          {{"obstacleType", "SAW_OBSTACLE"}, {"frequency", 3.0}},
          {{"obstacleType", "SPINNER_OBSTACLE"}, {"frequency", 1.0}},
          {{"obstacleType", "SWINGER_OBSTACLE"}, {"frequency", 1.0}}}},
    };
}

std::vector<ObstaclePrefabConfiguration> TestObstacleTemplates() {
    // The groups share one look; only the ids and template names tell the variants apart.
    const engine::Vec4 red{0.9f, 0.25f, 0.25f, 1};
    return {
        {ObstacleType::SPIKE_OBSTACLE,
         {{"Spike_A", PieceTemplate<ObstacleController>("Spike A", red)},
          {"Spike_B", PieceTemplate<ObstacleController>("Spike B", red)}}},
        {ObstacleType::SAW_OBSTACLE, {{"Saw_0", PieceTemplate<ObstacleController>("Saw", red)}}},
        {ObstacleType::SPINNER_OBSTACLE,
         {{"Spinner_0", PieceTemplate<ObstacleController>("Spinner", red)}}},
        {ObstacleType::SWINGER_OBSTACLE,
         {{"Swinger_0", PieceTemplate<ObstacleController>("Swinger", red)}}},
    };
}

LevelConfiguration MakeConfiguration(const nlohmann::json& entry) {
    // The array is spelled out because nlohmann's brace rules may not wrap a lone element in a
    // list.
    nlohmann::json root = {{"levels", nlohmann::json::array({entry})}};
    auto table = LevelTable::Parse(root, "content/levels.json", TestObstacleTemplates());
    // ASSERT_TRUE cannot be used in a function that returns a value, so a table that fails to
    // parse is recorded here and the test goes on with a default configuration.
    EXPECT_TRUE(table.has_value());
    return table ? table->front() : LevelConfiguration();
}

TrackFixture::TrackFixture() {
    // The physics world joins the engine before the scene loads, so it is there when the first
    // colliders are made.
    harness_.GetEngine().AddSystem(physics_);
    // GoogleTest builds a new fixture for each test, so each starts from the same seed whatever
    // ran before it.
    engine::Random::Seed(20261223);
    // The callback captures the fixture and sets its raw pointers, which stay null until it has
    // run.
    harness_.RegisterScene(kScene, [this] {
        engine::GameObject& poolObject = engine::CreateGameObject("PoolManager");
        auto& pools = poolObject.AddComponent<PoolManager>();
        pools.platformControllerPrefab = TrackTemplates::Platform();
        pools.leftCornerPlatformControllerPrefab = TrackTemplates::Corner(CornerType::LEFT_CORNER);
        pools.rightCornerPlatformControllerPrefab =
            TrackTemplates::Corner(CornerType::RIGHT_CORNER);
        pools.boosterControllerPrefab =
            PieceTemplate<BoosterController>("Booster", {0.3f, 0.85f, 0.4f, 1});
        pools.detractorControllerPrefab =
            PieceTemplate<DetractorController>("Detractor", {0.9f, 0.3f, 0.3f, 1});
        const ItemType kinds[] = {ItemType::COIN, ItemType::MAGNET, ItemType::SHIELD,
                                  ItemType::PENCIL};
        for (ItemType kind : kinds) {
            pools.itemControllerPrefabs.push_back(
                {kind, PieceTemplate<ItemController>("Item", {1, 0.8f, 0.2f, 1})});
        }
        pools.obstacleControllerPrefabConfigurations = TestObstacleTemplates();

        finish_ = &engine::Instantiate(TrackTemplates::FinishPlatform());
        rival_ = &engine::CreateGameObject("Rival");
        rival_->SetActive(false);
        runner_ = &engine::CreateGameObject("Runner").AddComponent<TestRunner>();
    });
    harness_.LoadScene(kScene);
}

TrackFixture::~TrackFixture() {
    // Members are destroyed after this body, physics_ before harness_. Unloading here takes the
    // scene's objects down while the physics world and the builder still exist.
    harness_.GetEngine().Scenes().UnloadAll();
}

void TrackFixture::Begin(const LevelConfiguration& config, std::vector<PlatformParams> plan) {
    // The builder is given the member, not the argument, so a caller may pass a temporary
    // configuration.
    config_ = config;
    TrackBuilder::Scene scene;
    scene.pools = &Pools();
    scene.finishPlatform = finish_;
    scene.rival = rival_;
    scene.runner = runner_;
    // No rival is set up here; the requested lengths are only collected, in order, for the tests
    // to compare.
    scene.setUpRival = [this](int length) { rivalLengths_.push_back(length); };
    builder_.Begin(scene, config_, std::move(plan), Runner().RunnerPosition(),
                   Pools().PlatformSize());
}

void TrackFixture::Begin(const LevelConfiguration& config) {
    Begin(config, PathPlanner::PlanPlatforms(config));
}

}  // namespace Tarnwick
