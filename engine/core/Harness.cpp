/*
 * Drives an engine by hand: scenes are registered and loaded by name, then frames run
 * synchronously with the delta time given.
 */
#include "engine/core/Harness.h"

#include <cmath>

#include "engine/core/Scene.h"

namespace engine {

void Harness::RegisterScene(const std::string& name, SceneManager::Builder builder) {
    engine_.Scenes().Register(name, std::move(builder));
}

void Harness::LoadScene(const std::string& name) {
    engine_.Scenes().LoadSceneNow(name);
}

void Harness::Step(int frames, double deltaTime) {
    for (int i = 0; i < frames; ++i) {
        engine_.RunFrame(deltaTime);
    }
}

int Harness::StepSeconds(double seconds, double deltaTime) {
    // The small subtraction keeps rounding error from adding a frame: 0.5 seconds at 1/60 gives 30
    // frames, 0.51 gives 31.
    int frames = static_cast<int>(std::ceil(seconds / deltaTime - 1e-9));
    Step(frames, deltaTime);
    return frames;
}

GameObject* Harness::Find(const std::string& name) const {
    const SceneManager& scenes = engine_.Scenes();
    if (GameObject* found = scenes.ActiveScene().Find(name)) {
        return found;
    }
    return scenes.PersistentScene().Find(name);
}

}  // namespace engine
