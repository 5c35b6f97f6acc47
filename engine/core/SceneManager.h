#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Engine;
class GameObject;
class Scene;

// A scene being loaded in the background. Kept alive by whoever asked for it.
class SceneLoad {
public:
    const std::string& SceneName() const { return sceneName_; }
    // True once the new scene has replaced the old one.
    bool IsDone() const { return done_; }
    // 0 when asked for, 0.9 once built and waiting to take over, 1 when done.
    float Progress() const { return progress_; }

private:
    friend class SceneManager;
    std::string sceneName_;
    bool done_ = false;
    float progress_ = 0.0f;
    std::unique_ptr<Scene> staged_;
    std::vector<Ref<GameObject>> waiting_;  // built objects not yet woken
};

// Scenes by name: a registry of builders, and the loads that replace the active scene.
class SceneManager {
public:
    // Fills a fresh scene with its objects (CreateGameObject / Instantiate); nothing wakes until
    // the builder returns.
    using Builder = std::function<void()>;

    explicit SceneManager(Engine& engine);
    ~SceneManager();

    void Register(const std::string& name, Builder builder);
    bool Has(const std::string& name) const;

    // Replaces the active scene with a new copy of `name` at the end of this frame.
    void LoadScene(const std::string& name);
    // Builds `name` in the frames that follow and lets it replace the active scene once ready.
    std::shared_ptr<const SceneLoad> LoadSceneAsync(const std::string& name);
    // Replaces the active scene right now (start-up, tests).
    void LoadSceneNow(const std::string& name);

    Scene& ActiveScene() const { return *active_; }
    // The scene of the objects that survive scene loads.
    Scene& PersistentScene() const { return *persistent_; }
    // Where new objects go: the scene being built, else the active one.
    Scene& TargetScene() const { return building_ ? *building_ : *active_; }

    // End of the frame: carries out the loads asked for.
    void ProcessLoads();
    // Destroys every object of both scenes (engine shutdown).
    void UnloadAll();

private:
    std::unique_ptr<Scene> Build(const std::string& name, std::vector<Ref<GameObject>>& built);
    void Replace(std::unique_ptr<Scene> scene, std::vector<Ref<GameObject>>& built);
    void DestroyObjectsOf(Scene& scene);

    Engine& engine_;
    std::map<std::string, Builder> builders_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    Scene* building_ = nullptr;
    std::string pendingLoad_;
    std::vector<std::shared_ptr<SceneLoad>> asyncLoads_;
};

}  // namespace engine
