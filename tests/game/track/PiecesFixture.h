#pragma once

// The real "Ingame" scene as the program registers it (services, views, pools with the real
// item, gate and effect templates, the player's pencil), headless, with real physics, the
// recording audio backend and an in-memory store, on a seeded random source. The level runs a
// long path with nothing on its platforms, and the pencil stands still at the start of the path
// (its forward speed is 0) so that a test can put pieces exactly where it wants them.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Harness.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/storage/MemoryStore.h"
#include "game/level/IngameManager.h"
#include "game/level/PlayerParams.h"
#include "game/player/PlayerController.h"
#include "game/services/SoundManager.h"
#include "game/track/EffectManager.h"
#include "game/track/ItemType.h"
#include "game/track/PoolManager.h"

namespace Tarnwick {

class BoosterController;
class CoinManager;
class DetractorController;
class ItemController;

class PiecesFixture : public ::testing::Test {
protected:
    static constexpr double kFrameTime = 1.0 / 60.0;

    PiecesFixture();
    ~PiecesFixture() override;

    // A level entry for a path far longer than any test walks, with nothing placed on it.
    static nlohmann::json EmptyLongPath();

    // Loads "Ingame" on `entry` and runs its first frame; the pencil is still Player_Prepare,
    // and runs at `playerParams`' speeds once it lives.
    void StartLevel(const nlohmann::json& entry = EmptyLongPath(),
                    const PlayerParams& playerParams = PlayerParams());
    // Runs until the pencil lives and has grown its first segments.
    void StartPlaying();
    void StepSeconds(double seconds) { harness_.StepSeconds(seconds, kFrameTime); }
    void Step(int frames = 1) { harness_.Step(frames, kFrameTime); }

    IngameManager& Manager() { return *IngameManager::Instance(); }
    PlayerController& Player() { return *PlayerController::Instance(); }
    PoolManager& Pools() { return *PoolManager::Instance(); }
    EffectManager& Effects() { return *EffectManager::Instance(); }
    SoundManager& Sound();
    CoinManager& Coins();
    engine::Vec3 PlayerPosition() { return Player().transform().Position(); }
    // The pencil's body segments as shown.
    int Segments();

    // Pieces taken from the pools and placed the way a platform places them, facing +z.
    ItemController& PlaceItem(ItemType itemType, const engine::Vec3& position);
    BoosterController& PlaceBooster(const engine::Vec3& position, int amount);
    DetractorController& PlaceDetractor(const engine::Vec3& position, int amount);

    // How often `clip` was played as an effect since the last ClearSounds.
    int TimesPlayed(const SoundManager::Clip& clip);
    void ClearSounds();

    engine::MemoryStore store_;
    engine::AudioSystem audio_;
    engine::PhysicsWorld physics_;
    engine::InputSystem input_;
    engine::Harness harness_;
};

}  // namespace Tarnwick
