/*
 * Turns a question into text by reading the game's singletons, the engine and the key-value store.
 * Answer compares the question with each known word in turn and returns at the first match.
 * Questions about buttons go through a lookup that insists on the object being shown, then through
 * ScreenFractions, which gives its centre relative to the screen's size. The lookups return
 * nullptr or an empty text when their subject is absent, and Answer passes that on as an empty
 * text or "0".
 */
#include "harness/GameProbe.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/RectTransform.h"
#include "game/player/PlayerController.h"
#include "game/services/PlayerPrefsKeys.h"
#include "game/ui/HomeViewController.h"
#include "game/ui/IngameViewController.h"
#include "game/ui/ViewManager.h"

namespace Tarnwick {

namespace {

// The centre of `rect` as fractions of the screen, "X,Y" from the top-left.
std::string ScreenFractions(const engine::RectTransform& rect) {
    const engine::Vec2 centre = rect.ScreenRect().Center();
    const float width = static_cast<float>(engine::Screen::Width());
    const float height = static_cast<float>(engine::Screen::Height());
    // Screen y grows upwards and the answer's y downwards, hence the flip: on a 1080 by 1920
    // screen a centre at (540, 480) gives "0.500000,0.750000".
    return std::to_string(centre.x / width) + "," + std::to_string(1.0f - centre.y / height);
}

// The home view counts as shown only when its object is active and the view manager also names it
// as the active view; either alone is not enough.
const HomeViewController* ShownHome() {
    const ViewManager* views = ViewManager::Instance();
    const HomeViewController* home = views != nullptr ? views->HomeViewController() : nullptr;
    if (home == nullptr || !home->gameObject().ActiveInHierarchy() ||
        views->ActiveViewType() != ViewType::HOME_VIEW) {
        return nullptr;
    }
    return home;
}

std::string PlayButton() {
    const HomeViewController* home = ShownHome();
    return home != nullptr && home->playButtonTrans != nullptr
               ? ScreenFractions(*home->playButtonTrans)
               : "";
}

// The first object called `name` under `transform` that is shown and has a screen rectangle.
const engine::RectTransform* FindShown(const engine::Transform& transform, std::string_view name) {
    const engine::GameObject& object = transform.gameObject();
    // An inactive object ends the search of its whole branch, since nothing below it can be active
    // in the hierarchy.
    if (!object.ActiveInHierarchy()) {
        return nullptr;
    }
    if (object.Name() == name) {
        // A match without a RectTransform does not end the search: its children are still tried,
        // depth first and in order.
        if (const auto* rect = object.GetComponent<engine::RectTransform>()) {
            return rect;
        }
    }
    for (const engine::Transform* child : transform.Children()) {
        if (const engine::RectTransform* found = FindShown(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

std::string ShownButton(std::string_view name) {
    const engine::SceneManager& scenes = engine::Engine::Get().Scenes();
    // The active scene is searched before the persistent one, so a name shown in both resolves to
    // the active scene's object.
    for (const engine::Scene* scene : {&scenes.ActiveScene(), &scenes.PersistentScene()}) {
        for (const engine::GameObject* root : scene->Roots()) {
            if (const engine::RectTransform* rect = FindShown(root->transform(), name)) {
                return ScreenFractions(*rect);
            }
        }
    }
    return "";
}

}  // namespace

std::string GameProbe::Answer(std::string_view question) {
    if (question == "scene") {
        return engine::Engine::Get().Scenes().ActiveScene().Name();
    }
    if (question == "view") {
        const ViewManager* views = ViewManager::Instance();
        return views != nullptr ? std::to_string(static_cast<int>(views->ActiveViewType())) : "";
    }
    if (question == "play") {
        return PlayButton();
    }
    if (constexpr std::string_view kButton = "button:"; question.starts_with(kButton)) {
        // "button:Yes Button" passes on "Yes Button"; the name must match whole, case included.
        return ShownButton(question.substr(kButton.size()));
    }
    if (question == "quit") {
        const HomeViewController* home = ShownHome();
        return home != nullptr && home->IsQuitQuestionShown() ? "1" : "0";
    }
    if (question == "pause") {
        const ViewManager* views = ViewManager::Instance();
        const IngameViewController* ingame =
            views != nullptr ? views->IngameViewController() : nullptr;
        return ingame != nullptr && ingame->IsPaused() ? "1" : "0";
    }
    if (question == "pencil") {
        const PlayerController* player = PlayerController::Instance();
        if (player == nullptr) {
            return "";
        }
        // The path runs along x or z; across it, the pencil is off the path's centre line
        // (PlayerController::CurrentOffset) by this much.
        const engine::Vec3 forward = player->CurrentForwardDir();
        const engine::Vec3 position = player->transform().Position();
        // The larger component of forward tells the path's axis: heading along z, an x of 2.5 with
        // an offset of 2.0 gives "0.500000". The sign follows the world axis, not the pencil's
        // left or right.
        const float across = std::abs(forward.x) > std::abs(forward.z) ? position.z : position.x;
        return std::to_string(across - player->CurrentOffset());
    }
    if (question == "paused") {
        return engine::Engine::Get().ApplicationPaused() ? "1" : "0";
    }
    if (question == "frames") {
        return std::to_string(engine::Time::FrameCount());
    }
    if (question == "coins") {
        return std::to_string(
            engine::KeyValueStore::Current().GetInt(PlayerPrefsKeys::PPK_TOTAL_COINS));
    }
    if (question == "level") {
        return std::to_string(
            engine::KeyValueStore::Current().GetInt(PlayerPrefsKeys::PPK_SAVED_LEVEL, 1));
    }
    // Keeps an unknown question apart from a known one whose subject is absent.
    return "?";
}

}  // namespace Tarnwick
