#pragma once

// A headless "Ingame"-like scene for the level and track tests: the real track templates in a
// pool manager, small real item, gate and obstacle templates, the real finish platform, a
// rival stand-in, and a runner that plays the player pencil (a capsule on the player layer
// that can walk the path and turn at the corners it is told about). The random source is
// seeded; the physics world is real.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Harness.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/level/LevelConfiguration.h"
#include "game/level/ObstaclePrefabConfiguration.h"
#include "game/level/TrackBuilder.h"
#include "game/level/TrackRunner.h"
#include "game/track/PoolManager.h"

namespace Tarnwick {

// The player pencil as the track sees it.
class TestRunner : public engine::Component, public TrackRunner {
public:
    bool living = true;
    // Units per second along `direction` while walking; 0 stands still.
    float speed = 0.0f;
    engine::Vec3 direction = engine::kVec3Forward;
    std::vector<CornerPlatformController*> cornersSeen;

    engine::Vec3 RunnerPosition() const override;
    bool IsRunnerLiving() const override { return living; }
    void OnCollideCornerPlatform(CornerPlatformController& corner) override;

protected:
    void Awake() override;
    void Update() override;

private:
    bool turnPending_ = false;
    engine::Vec3 turnCentre_{0.0f};
    engine::Vec3 turnDirection_{0.0f};
};

// A level table entry that loads: one open range from level 1, every kind of obstacle.
nlohmann::json ValidLevelEntry();
// One obstacle template group per kind (two spike variants, "Spike_A" and "Spike_B").
std::vector<ObstaclePrefabConfiguration> TestObstacleTemplates();
// `entry` as the only entry of a table, parsed with the test obstacle templates.
LevelConfiguration MakeConfiguration(const nlohmann::json& entry);

class TrackFixture : public ::testing::Test {
protected:
    TrackFixture();
    ~TrackFixture() override;

    PoolManager& Pools() { return *PoolManager::Instance(); }
    TestRunner& Runner() { return *runner_; }
    engine::GameObject& Finish() { return *finish_; }
    engine::GameObject& Rival() { return *rival_; }

    // Starts a level on `plan` (or a plan drawn from `config`) with the runner at the origin.
    void Begin(const LevelConfiguration& config, std::vector<PlatformParams> plan);
    void Begin(const LevelConfiguration& config);

    // The active objects that carry a T, in the order the pools made them.
    template <class T>
    std::vector<T*> Active(const std::vector<engine::Ref<T>>& list) const {
        std::vector<T*> active;
        for (const auto& pooled : list) {
            if (pooled && pooled->gameObject().ActiveSelf()) {
                active.push_back(pooled.Get());
            }
        }
        return active;
    }

    engine::Harness harness_;
    engine::PhysicsWorld physics_;
    TrackBuilder builder_;
    LevelConfiguration config_;
    std::vector<int> rivalLengths_;

private:
    TestRunner* runner_ = nullptr;
    engine::GameObject* finish_ = nullptr;
    engine::GameObject* rival_ = nullptr;
};

}  // namespace Tarnwick
