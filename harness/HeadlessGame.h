#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Harness.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/storage/MemoryStore.h"
#include "engine/ui/UiSystem.h"
#include "game/scenes/ServicesSettings.h"
#include "harness/LevelResult.h"

namespace Tarnwick {

class AutoplayBot;
class ScriptedAdNetworks;

// The whole game as the headless program runs it, for the bot's tests and the level
// benchmarks: the game's scenes and content, input, UI, sound (recorded, not played), physics,
// the scripted ad networks and the settings in memory; with a render backend (the headless one,
// or a window's) also a renderer. Everything random is seeded.
//
//     HeadlessGame game(1);
//     AutoplayBot& bot = game.StartAutoplay(20, [](const LevelResult& result) { ... });
//     while (bot.Reporter().LevelsEnded() < 20) game.Step();
class HeadlessGame {
public:
    explicit HeadlessGame(uint64_t seed, std::unique_ptr<engine::RenderBackend> backend = nullptr);
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    engine::Harness& Harness() { return harness_; }
    engine::Engine& Engine() { return harness_.GetEngine(); }
    ScriptedAdNetworks& Ads() { return *ads_; }
    // The renderer drawing with the backend given, or nullptr.
    engine::Renderer* Renderer() { return renderer_.get(); }

    // Loads `scene` and puts the bot in it (see AutoplayBot::Create).
    AutoplayBot& StartAutoplay(int levelLimit, std::function<void(const LevelResult&)> onLevelEnded,
                               const std::string& scene = "Ingame");
    // One frame of 1/60 s, as the headless program runs them.
    void Step() { harness_.Step(1, engine::Harness::kDefaultDeltaTime); }

private:
    engine::MemoryStore store_;
    ServicesSettings settings_;
    engine::Harness harness_;
    engine::InputSystem input_;
    engine::UiSystem ui_;
    engine::AudioSystem audio_;
    engine::PhysicsWorld physics_;
    std::unique_ptr<ScriptedAdNetworks> ads_;
    std::unique_ptr<engine::Renderer> renderer_;
};

}  // namespace Tarnwick
