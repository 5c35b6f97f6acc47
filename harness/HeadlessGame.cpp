/*
 * Builds a complete game around one engine and takes it down again. The constructor sets the
 * shared store, random source and input before it registers the scenes and adds the systems, with
 * the renderer last and only when a backend is given. StartAutoplay then loads a scene and puts a
 * bot in it.
 */
#include "harness/HeadlessGame.h"

#include <utility>

#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/storage/KeyValueStore.h"
#include "game/scenes/GameScenes.h"
#include "harness/AutoplayBot.h"
#include "harness/ScriptedAdNetworks.h"

namespace Tarnwick {

HeadlessGame::HeadlessGame(uint64_t seed, std::unique_ptr<engine::RenderBackend> backend)
    : settings_(ServicesSettings::Load()) {
    engine::KeyValueStore::SetCurrent(&store_);
    engine::Random::Seed(seed);
    engine::Input::Reset();
    RegisterScenes(harness_.GetEngine().Scenes(), settings_);
    engine::Engine& running = harness_.GetEngine();
    running.AddSystem(input_);
    running.AddSystem(ui_);
    running.AddSystem(audio_);
    running.AddSystem(physics_);
    ads_ = std::make_unique<ScriptedAdNetworks>(settings_.ads, seed);
    running.AddSystem(*ads_);
    if (backend) {
        renderer_ = std::make_unique<engine::Renderer>(std::move(backend));
        running.AddSystem(*renderer_);
    }
}

// The scenes go first (the ad adapters hold the networks, renderers their meshes), then the
// systems they used.
HeadlessGame::~HeadlessGame() {
    engine::Engine& running = harness_.GetEngine();
    running.Scenes().UnloadAll();
    if (renderer_) {
        running.RemoveSystem(*renderer_);
        renderer_.reset();
    }
    // The engine must let go of the networks before they are freed, or it would hold a dangling
    // reference.
    running.RemoveSystem(*ads_);
    ads_.reset();
    // The current store is this object's store_, which is about to be destroyed, so the pointer is
    // cleared.
    engine::KeyValueStore::SetCurrent(nullptr);
}

AutoplayBot& HeadlessGame::StartAutoplay(int levelLimit,
                                         std::function<void(const LevelResult&)> onLevelEnded,
                                         const std::string& scene) {
    harness_.LoadScene(scene);
    return AutoplayBot::Create(levelLimit, std::move(onLevelEnded));
}

}  // namespace Tarnwick
