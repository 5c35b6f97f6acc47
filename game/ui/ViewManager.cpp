/*
 * Keeps one set of screens across scene loads and switches between them. Awake settles which
 * manager stays and has the views cloned under it; OnShowView then closes the current view, finds
 * the next through ViewOf, shows it and records it. CreateView closes each clone straight away, so
 * a view's OnClose has to work before its first OnShow, with the fields it uses already set by the
 * template.
 */
#include "game/ui/ViewManager.h"

#include "engine/core/GameObject.h"
#include "game/ui/CharacterViewController.h"
#include "game/ui/DailyRewardViewController.h"
#include "game/ui/EndGameViewController.h"
#include "game/ui/HomeViewController.h"
#include "game/ui/IngameViewController.h"
#include "game/ui/LeaderboardViewController.h"
#include "game/ui/LoadingViewController.h"
#include "game/ui/ReviveViewController.h"

namespace Tarnwick {

void ViewManager::Awake() {
    if (ViewManager* live = instance_.Get(); live && live != this) {
        engine::DestroyImmediate(gameObject());
        // Without this return the duplicate would go on to register itself as the instance, though
        // its object has just been destroyed.
        return;
    }
    instance_ = this;
    engine::DontDestroyOnLoad(gameObject());
    if (transform().ChildCount() == 1) {
        CreateViews();
    }
}

void ViewManager::CreateViews() {
    homeView_ = CreateView<Tarnwick::HomeViewController>(homeViewControllerPrefab);
    leaderboardView_ =
        CreateView<Tarnwick::LeaderboardViewController>(leaderboardViewControllerPrefab);
    dailyRewardView_ =
        CreateView<Tarnwick::DailyRewardViewController>(dailyRewardViewControllerPrefab);
    loadingView_ = CreateView<Tarnwick::LoadingViewController>(loadingViewControllerPrefab);
    ingameView_ = CreateView<Tarnwick::IngameViewController>(ingameViewControllerPrefab);
    reviveView_ = CreateView<Tarnwick::ReviveViewController>(reviveViewControllerPrefab);
    endGameView_ = CreateView<Tarnwick::EndGameViewController>(endGameViewControllerPrefab);
    characterView_ = CreateView<Tarnwick::CharacterViewController>(characterViewControllerPrefab);
}

// Cloned at the origin, then put under the manager with its own local layout kept, so the
// view's rectangles are laid out in the manager's canvas as the template placed them.
template <class View>
View* ViewManager::CreateView(const engine::Template& prefab) {
    engine::GameObject& clone =
        engine::Instantiate(prefab, engine::kVec3Zero, engine::kQuatIdentity);
    clone.transform().SetParent(&transform(), false);
    clone.SetName(prefab.name);
    // The template must carry a View component on its root object, as the result is used without a
    // check.
    View* view = clone.GetComponent<View>();
    view->OnClose();
    return view;
}

void ViewManager::OnShowView(ViewType viewType) {
    // After a request that names no view, the reference still points at the view closed here, so
    // the next call closes it a second time; OnClose must bear being repeated.
    if (BaseViewController* current = currentViewController_.Get()) {
        current->OnClose();
    }
    BaseViewController* view = ViewOf(viewType);
    if (!view) {
        return;
    }
    // Activated before OnShow because a view may start work there that needs a live object: the
    // revive screen's pulse, for one, loops only while its object is active in the hierarchy.
    view->gameObject().SetActive(true);
    view->OnShow();
    // Recorded after OnShow, so code running inside it still reads the previous view's type.
    activeViewType_ = viewType;
    currentViewController_ = view;
}

BaseViewController* ViewManager::ViewOf(ViewType viewType) const {
    switch (viewType) {
        case ViewType::HOME_VIEW:
            return homeView_;
        case ViewType::LEADERBOARD_VIEW:
            return leaderboardView_;
        case ViewType::DAILY_REWARD_VIEW:
            return dailyRewardView_;
        case ViewType::LOADING_VIEW:
            return loadingView_;
        case ViewType::INGAME_VIEW:
            return ingameView_;
        case ViewType::REVIVE_VIEW:
            return reviveView_;
        case ViewType::ENDGAME_VIEW:
            return endGameView_;
        case ViewType::CHARACTER_VIEW:
            return characterView_;
        default:
            return nullptr;
    }
}

}  // namespace Tarnwick
