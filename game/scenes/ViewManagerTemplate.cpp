#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/scenes/ScreenKit.h"
#include "game/scenes/ViewTemplates.h"
#include "game/ui/ViewManager.h"

namespace Tarnwick {

namespace {

// Screens draw over every other canvas of a scene (world labels, effects' numbers).
constexpr int kScreensSortOrder = 100;
// The margin of the safe area: the screens keep their buttons and texts inside it, clear of
// rounded display corners and notches.
constexpr float kSafeMargin = 40.0f;

}  // namespace

engine::Template ViewManagerTemplate() {
    return {"ViewManager", [](engine::GameObject& root) {
                root.AddComponent<engine::RectTransform>();
                root.AddComponent<engine::Canvas>().SetSortOrder(kScreensSortOrder);
                ScreenKit::Fill(root.transform(), "Safe Area", kSafeMargin);
                auto& manager = root.AddComponent<ViewManager>();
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
