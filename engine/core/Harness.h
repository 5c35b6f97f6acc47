#pragma once

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"

namespace engine {

class GameObject;

// The headless backend's driver: an engine with no window, stepped frame by frame with a
// chosen delta time. Tests, the bot and the benchmarks run the game through it.
class Harness {
public:
    static constexpr double kDefaultDeltaTime = 1.0 / 60.0;

    Harness() = default;

    Engine& GetEngine() { return engine_; }

    void RegisterScene(const std::string& name, SceneManager::Builder builder);
    // Replaces the active scene at once.
    void LoadScene(const std::string& name);

    // Runs `frames` frames of `deltaTime` real seconds each.
    void Step(int frames = 1, double deltaTime = kDefaultDeltaTime);
    // Runs frames of `deltaTime` until `seconds` have passed; returns the frames run.
    int StepSeconds(double seconds, double deltaTime = kDefaultDeltaTime);

    // The first object with this name in the active scene, else among the persistent objects.
    GameObject* Find(const std::string& name) const;

private:
    Engine engine_;
};

}  // namespace engine
