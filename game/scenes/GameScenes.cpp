/*
 * Turns the service settings and the level table into one builder closure per scene name and hands
 * these to the scene manager. A builder first instantiates the long-lived services and views, then
 * adds the scene's own objects: camera, light and a manager for the menu and loading scenes, or a
 * call into the separate in-game or character builder. The template and the table are made once,
 * at registration, and captured, so building a scene again reuses them.
 */
#include "game/scenes/GameScenes.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/FieldOfViewFitter.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/ShadowBlob.h"
#include "game/level/LevelTable.h"
#include "game/scenes/CharacterScene.h"
#include "game/scenes/IngameScene.h"
#include "game/scenes/ObstacleTemplates.h"
#include "game/scenes/PencilModel.h"
#include "game/scenes/ScreenKit.h"
#include "game/scenes/ServicesSettings.h"
#include "game/scenes/ServicesTemplate.h"
#include "game/scenes/ViewTemplates.h"
#include "game/ui/HomeManager.h"
#include "game/ui/LoadingManager.h"

namespace Tarnwick {

namespace {

using engine::GameObject;
using engine::Material;
using engine::Vec3;
using engine::Vec4;

// The long-lived objects every scene carries, so that any scene can also be started by
// itself; only the first copy of each stays (ServicesManager, ViewManager).
void AddLongLivedObjects(const engine::Template& services) {
    engine::Instantiate(services);
    engine::Instantiate(ViewManagerTemplate());
}

void AddCamera(const Vec3& position, const Vec3& target, const Vec4& top, const Vec4& bottom) {
    GameObject& camera = engine::CreateGameObject("Main Camera");
    camera.transform().SetPosition(position);
    // Needs the position set first: the direction to `target` depends on where the camera stands.
    camera.transform().LookAt(target);
    camera.AddComponent<engine::Camera>().background = Material::Background(top, bottom);
    // Tall phones see the scene as wide as 9:16 does, with more sky and ground.
    camera.AddComponent<engine::FieldOfViewFitter>();
    GameObject& light = engine::CreateGameObject("Light");
    // The in-game scene's light has the same angles; change both to keep menu and track lit alike.
    light.transform().SetRotation(engine::Euler(50, -30, 0));
    light.AddComponent<engine::Light>();
}

// The pencil on display in the menu: upright, about 4 units tall, its body in `bodyMaterial`.
engine::Transform& AddDisplayPencil(std::shared_ptr<Material> bodyMaterial) {
    GameObject& pencil = engine::CreateGameObject("Character");
    pencil.transform().SetPosition({0, 0.6f, 0});
    pencil.AddComponent<engine::ShadowBlob>().radius = 0.9f;
    engine::Transform& parent = pencil.transform();
    AddPencilModel(parent, std::move(bodyMaterial));
    return parent;
}

void BuildHome(const engine::Template& services) {
    AddLongLivedObjects(services);
    AddCamera({0, 3.2f, -11}, {0, 2.4f, 0}, {0.55f, 0.78f, 0.98f, 1}, {1.0f, 0.86f, 0.78f, 1});
    auto bodyMaterial = Material::Lit({1, 1, 1, 1});
    // Passed as a copy of the pointer, so this function still holds the material for HomeManager
    // below; both pointers refer to one object.
    engine::Transform& pencil = AddDisplayPencil(bodyMaterial);
    GameObject& manager = engine::CreateGameObject("HomeManager");
    auto& home = manager.AddComponent<HomeManager>();
    home.characterTrans = &pencil;
    home.pencilBodyMaterial = std::move(bodyMaterial);
}

// A calm gradient behind the loading view.
void BuildLoading(const engine::Template& services) {
    AddLongLivedObjects(services);
    AddCamera({0, 0, -10}, {0, 0, 0}, ScreenKit::kLoadingSkyTop, ScreenKit::kLoadingSkyBottom);
    engine::CreateGameObject("LoadingManager").AddComponent<LoadingManager>();
}

void BuildIngame(const engine::Template& services, const std::vector<LevelConfiguration>& levels) {
    AddLongLivedObjects(services);
    BuildIngameScene(levels);
}

void BuildCharacter(const engine::Template& services) {
    AddLongLivedObjects(services);
    BuildCharacterScene();
}

}  // namespace

const std::vector<std::string>& SceneNames() {
    // These must match the names given to Register below; a scene added there needs its entry here
    // too.
    static const std::vector<std::string> names = {kFirstScene, "Ingame", "Character",
                                                   LoadingManager::kLoadingScene};
    return names;
}

void RegisterScenes(engine::SceneManager& scenes, const ServicesSettings& settings,
                    std::optional<std::vector<LevelConfiguration>> levels) {
    engine::Template services = ServicesTemplate(settings);
    // An empty vector passed by the caller still counts as a table, so only a missing one starts a
    // load.
    if (!levels) {
        levels = LevelTable::Load(LevelTable::kFileName, ObstacleTemplates::Configurations());
    }
    // Shared, so that copies of the "Ingame" closure refer to one table, and const, so that one
    // run of the scene can't alter the next one's levels. A failed load becomes an empty vector
    // here, which keeps the dereference in the closure valid.
    auto table = std::make_shared<const std::vector<LevelConfiguration>>(
        levels ? std::move(*levels) : std::vector<LevelConfiguration>{});
    // The builders run after this function has returned, so they capture by value; a reference to
    // the local template would dangle.
    scenes.Register(kFirstScene, [services] { BuildHome(services); });
    scenes.Register(LoadingManager::kLoadingScene, [services] { BuildLoading(services); });
    scenes.Register("Ingame", [services, table] { BuildIngame(services, *table); });
    scenes.Register("Character", [services] { BuildCharacter(services); });
}

}  // namespace Tarnwick
