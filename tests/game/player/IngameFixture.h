#pragma once

// A headless "Ingame" scene for the level-flow and pencil tests: the real track templates in a
// pool manager, the real finish platform, the in-game manager on a one-entry level table, the
// player pencil (a box model on a capsule on the player layer) and the camera rig. The entry
// places no items, gates or obstacles, so the path holds only platforms and corners. The random
// source is seeded; physics, input and the stored settings are real.

#include <gtest/gtest.h>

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
#include "game/track/PoolManager.h"

namespace Tarnwick {

class IngameFixture : public ::testing::Test {
protected:
    // Half the model's width along x: the pencil keeps this far from a platform's edge.
    static constexpr float kModelHalfWidth = 0.4f;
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

    engine::Harness harness_;
    engine::PhysicsWorld physics_;
    engine::InputSystem input_;
    engine::MemoryStore store_;
    engine::ScriptedPointer pointer_;
    std::vector<IngameState> states_;

private:
    LevelConfiguration config_;
    int initialPlatformAmount_ = 10;
    CameraRootController* rig_ = nullptr;
    engine::Event<IngameState>::SubscriptionId subscription_ = 0;
    bool subscribed_ = false;
};

}  // namespace Tarnwick
