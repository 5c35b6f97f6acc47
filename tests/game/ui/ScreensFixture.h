#pragma once

// The game's scenes as the program registers them, in a headless engine with an in-memory
// store and the recording audio backend, stepped with a chosen frame time.

#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Harness.h"
#include "engine/core/Scene.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/MemoryStore.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/ServicesSettings.h"
#include "game/ui/LoadingManager.h"
#include "game/ui/ViewManager.h"

namespace Tarnwick {

class ScreensFixture : public ::testing::Test {
protected:
    ScreensFixture() {
        engine::KeyValueStore::SetCurrent(&store_);
        LoadingManager::SetTargetScene("");
        harness_.GetEngine().AddSystem(audio_);
        static const ServicesSettings settings = ServicesSettings::Load();
        RegisterScenes(harness_.GetEngine().Scenes(), settings);
    }

    ~ScreensFixture() override {
        harness_.GetEngine().Scenes().UnloadAll();
        engine::KeyValueStore::SetCurrent(nullptr);
        LoadingManager::SetTargetScene("");
    }

    // Loads `scene` and runs its first frame, in which its manager shows its view.
    void Start(const std::string& scene, double frameTime = engine::Harness::kDefaultDeltaTime) {
        harness_.LoadScene(scene);
        harness_.Step(1, frameTime);
    }

    std::string ActiveScene() { return harness_.GetEngine().Scenes().ActiveScene().Name(); }

    ViewManager& Views() { return *ViewManager::Instance(); }

    engine::MemoryStore store_;
    engine::AudioSystem audio_;
    engine::Harness harness_;
};

}  // namespace Tarnwick
