#include "engine/core/SceneManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

SceneManager::SceneManager(Engine& engine)
    : engine_(engine),
      active_(std::make_unique<Scene>("")),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad")) {}

SceneManager::~SceneManager() = default;

void SceneManager::Register(const std::string& name, Builder builder) {
    builders_[name] = std::move(builder);
}

bool SceneManager::Has(const std::string& name) const {
    return builders_.count(name) > 0;
}

void SceneManager::LoadScene(const std::string& name) {
    if (!Has(name)) {
        LogError("no scene is called \"" + name + "\"; the load is ignored");
        return;
    }
    pendingLoad_ = name;
}

std::shared_ptr<const SceneLoad> SceneManager::LoadSceneAsync(const std::string& name) {
    auto load = std::make_shared<SceneLoad>();
    load->sceneName_ = name;
    if (!Has(name)) {
        LogError("no scene is called \"" + name + "\"; the load is ignored");
        return load;
    }
    asyncLoads_.push_back(load);
    return load;
}

void SceneManager::LoadSceneNow(const std::string& name) {
    if (!Has(name)) {
        LogError("no scene is called \"" + name + "\"; the load is ignored");
        return;
    }
    std::vector<Ref<GameObject>> built;
    std::unique_ptr<Scene> scene = Build(name, built);
    Replace(std::move(scene), built);
}

// An immediate load goes first; background loads take two more ends of frames: one to build,
// one to take over, so the caller sees the load in progress for at least a frame.
void SceneManager::ProcessLoads() {
    if (!pendingLoad_.empty()) {
        std::string name;
        name.swap(pendingLoad_);
        LoadSceneNow(name);
    }
    if (asyncLoads_.empty()) {
        return;
    }
    std::shared_ptr<SceneLoad> load = asyncLoads_.front();
    if (!load->staged_) {
        load->staged_ = Build(load->sceneName_, load->waiting_);
        load->progress_ = 0.9f;
        return;
    }
    asyncLoads_.erase(asyncLoads_.begin());
    Replace(std::move(load->staged_), load->waiting_);
    load->progress_ = 1.0f;
    load->done_ = true;
}

std::unique_ptr<Scene> SceneManager::Build(const std::string& name,
                                           std::vector<Ref<GameObject>>& built) {
    auto scene = std::make_unique<Scene>(name);
    Scene* outer = building_;
    building_ = scene.get();
    engine_.HoldLifecycle();
    builders_.at(name)();
    // Take the built objects before the hold ends, so they wake only when the scene takes over.
    built = engine_.TakeHeldObjects();
    engine_.ReleaseLifecycle();
    building_ = outer;
    return scene;
}

void SceneManager::Replace(std::unique_ptr<Scene> scene, std::vector<Ref<GameObject>>& built) {
    DestroyObjectsOf(*active_);
    active_ = std::move(scene);
    engine_.Wake(built);
    built.clear();
}

// Roots are held by handle: one root's OnDestroy may destroy another. Objects that OnDestroy
// creates in the dying scene go in a further round.
void SceneManager::DestroyObjectsOf(Scene& scene) {
    for (int round = 0; round < 8 && scene.ObjectCount() > 0; ++round) {
        std::vector<Ref<GameObject>> roots;
        for (GameObject* root : scene.Roots()) {
            roots.emplace_back(root);
        }
        for (Ref<GameObject>& root : roots) {
            if (GameObject* alive = root.Get()) {
                engine_.DestroyNow(*alive);
            }
        }
    }
    scene.Compact();
}

void SceneManager::UnloadAll() {
    pendingLoad_.clear();
    asyncLoads_.clear();
    DestroyObjectsOf(*active_);
    DestroyObjectsOf(*persistent_);
}

}  // namespace engine
