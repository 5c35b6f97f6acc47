#pragma once

// A headless "Ingame" scene for the level-flow and pencil tests: the real track templates in a
// pool manager, the real finish platform, the in-game manager on a one-entry level table, the
// real player and rival pencils, the effects and the scene's camera rig; on request also the view
// manager with its screens (without the services, so only until a level ends: the end-game screen
// needs them). The entry places no items, gates or obstacles, so the path holds only platforms and
// corners. The random source is seeded; physics, input and the stored settings are real.

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Harness.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedPointer.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/storage/MemoryStore.h"
#include "game/level/IngameManager.h"
#include "game/level/IngameState.h"
#include "game/level/LevelConfiguration.h"
#include "game/player/CameraRootController.h"
#include "game/player/PlayerController.h"
#include "game/scenes/PencilModel.h"
#include "game/track/PoolManager.h"

namespace Tarnwick {

class EnemyController;
class IngameViewController;

class IngameFixture : public ::testing::Test {
protected:
    // Half the model's width along x: the pencil keeps this far from a platform's edge.
    static constexpr float kModelHalfWidth = PencilModel::kBodyRadius;
    static constexpr float kMovementSpeed = 20.0f;
    static constexpr float kSteeringSpeed = 16.0f;
    // The level runs at the 60 frames per second it asks for.
    static constexpr double kFrameTime = 1.0 / 60.0;

    IngameFixture();
    ~IngameFixture() override;

    // A level entry with fixed speeds, runs of 4 platforms, 12 platforms in all and nothing on
    // them; edit it before StartLevel.
    static nlohmann::json QuietEntry();

    // Loads the scene on `entry` (again, after an unload), runs its first frame, and records
    // every IngameStateChanged.
    void StartLevel(const nlohmann::json& entry = QuietEntry(), int initialPlatformAmount = 10);
    // Runs until the level is playing and the start-up ramp has reached full speed.
    void StartRunning();

    IngameManager& Manager() { return *IngameManager::Instance(); }
    PlayerController& Player() { return *PlayerController::Instance(); }
    CameraRootController& Rig() { return *rig_; }
    PoolManager& Pools() { return *PoolManager::Instance(); }
    engine::Vec3 PlayerPosition() { return Player().transform().Position(); }
    EnemyController& Rival();
    // The local scale y of the pencil's body: its segments.
    float BodyLength();
    // A plain 1 x 1 x 1 box on the obstacle layer, standing at `position`.
    engine::GameObject& AddObstacle(const engine::Vec3& position);
    // The in-game screen; only with `withViews_` set before StartLevel.
    IngameViewController& Hud();

    // Steps frames until `done` holds, at most `limit` seconds; returns the seconds stepped
    // (the test fails when it does not come).
    double StepUntil(const std::function<bool()>& done, double limit = 5.0);
    // Gives or takes what makes the body `segments` long and runs until it is.
    void GrowTo(int segments);
    // Makes the body `segments` long at once, without the body task's pace.
    void SetBody(int segments);
    // Steps frame by frame for `seconds` (or until `stop` holds) and returns the times, from
    // now, at which the body's segment count changed.
    std::vector<double> BodyChanges(
        double seconds, const std::function<bool()>& stop = [] { return false; });
    // Whether the level has entered `state` since the states were last cleared.
    bool Reached(IngameState state) const;

    engine::Harness harness_;
    engine::PhysicsWorld physics_;
    engine::InputSystem input_;
    engine::MemoryStore store_;
    engine::ScriptedPointer pointer_;
    std::vector<IngameState> states_;
    bool withViews_ = false;

private:
    LevelConfiguration config_;
    int initialPlatformAmount_ = 10;
    CameraRootController* rig_ = nullptr;
    engine::Event<IngameState>::SubscriptionId subscription_ = 0;
    bool subscribed_ = false;
};

}  // namespace Tarnwick
