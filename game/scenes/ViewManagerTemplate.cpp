/*
 * Builds the object that holds a scene's screens. Its builder makes the root a canvas with a fixed
 * sort order, adds the safe area under it, then the view manager and the back router, and last
 * hands the manager its eight screen templates.
 */
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/scenes/ScreenKit.h"
#include "game/scenes/ViewTemplates.h"
#include "game/ui/BackRouter.h"
#include "game/ui/ViewManager.h"

namespace Tarnwick {

namespace {

// Screens draw over every other canvas of a scene (world labels, effects' numbers).
constexpr int kScreensSortOrder = 100;

}  // namespace

engine::Template ViewManagerTemplate() {
    return {"ViewManager", [](engine::GameObject& root) {
                root.AddComponent<engine::RectTransform>();
                root.AddComponent<engine::Canvas>().SetSortOrder(kScreensSortOrder);
                ScreenKit::SafeArea(root.transform());
                auto& manager = root.AddComponent<ViewManager>();
                root.AddComponent<BackRouter>();
                // These are templates, not live screens: nothing is instantiated here. Since the
                // calls sit inside the builder, the eight templates are made anew for each copy of
                // this object.
                manager.homeViewControllerPrefab = HomeViewTemplate();
                manager.leaderboardViewControllerPrefab = LeaderboardViewTemplate();
                manager.dailyRewardViewControllerPrefab = DailyRewardViewTemplate();
                manager.loadingViewControllerPrefab = LoadingViewTemplate();
                manager.ingameViewControllerPrefab = IngameViewTemplate();
                manager.reviveViewControllerPrefab = ReviveViewTemplate();
                manager.endGameViewControllerPrefab = EndGameViewTemplate();
                manager.characterViewControllerPrefab = CharacterViewTemplate();
            }};
}

}  // namespace Tarnwick
