#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "game/ui/ViewType.h"

namespace Tarnwick {

class BaseViewController;
class CharacterViewController;
class DailyRewardViewController;
class EndGameViewController;
class HomeViewController;
class IngameViewController;
class LeaderboardViewController;
class LoadingViewController;
class ReviveViewController;

// The long-lived owner of the game's eight screens; exactly one is shown at a time.
//
// Every scene carries a copy (ViewManagerTemplate), so any scene can be started by itself. The
// first manager to wake becomes the Instance, survives scene loads and clones the eight view
// templates under its own object, each closed (hidden); a later copy destroys its own object
// at once while waking. The views are cloned only when the manager's object holds exactly one
// child as it wakes (the template's backdrop), so a tree that already holds views never gets a
// second set.
//
//     ViewManager::Instance()->OnShowView(ViewType::HOME_VIEW);
class ViewManager : public engine::Component {
public:
    // The screens to clone, set by the template, in this order.
    engine::Template homeViewControllerPrefab;
    engine::Template leaderboardViewControllerPrefab;
    engine::Template dailyRewardViewControllerPrefab;
    engine::Template loadingViewControllerPrefab;
    engine::Template ingameViewControllerPrefab;
    engine::Template reviveViewControllerPrefab;
    engine::Template endGameViewControllerPrefab;
    engine::Template characterViewControllerPrefab;

    // The manager in force; null before the first one wakes.
    static ViewManager* Instance() { return instance_.Get(); }

    // The cloned views; null until created.
    Tarnwick::HomeViewController* HomeViewController() const { return homeView_; }
    Tarnwick::LeaderboardViewController* LeaderboardViewController() const {
        return leaderboardView_;
    }
    Tarnwick::DailyRewardViewController* DailyRewardViewController() const {
        return dailyRewardView_;
    }
    Tarnwick::LoadingViewController* LoadingViewController() const { return loadingView_; }
    Tarnwick::IngameViewController* IngameViewController() const { return ingameView_; }
    Tarnwick::ReviveViewController* ReviveViewController() const { return reviveView_; }
    Tarnwick::EndGameViewController* EndGameViewController() const { return endGameView_; }
    Tarnwick::CharacterViewController* CharacterViewController() const { return characterView_; }

    // The type of the view shown last; HOME_VIEW until a view is shown.
    ViewType ActiveViewType() const { return activeViewType_; }

    // Closes the current view (even when it is the one asked for, so its entry animation
    // plays again), then shows the view of `viewType`. UPGRADE_VIEW, or any value that names
    // no view, only closes: ActiveViewType and the current view stay as they were.
    void OnShowView(ViewType viewType);
    // The view of `viewType`; nullptr for UPGRADE_VIEW or before the views are made.
    BaseViewController* ViewOf(ViewType viewType) const;

protected:
    void Awake() override;

private:
    template <class View>
    View* CreateView(const engine::Template& prefab);
    void CreateViews();

    static inline engine::Ref<ViewManager> instance_;

    Tarnwick::HomeViewController* homeView_ = nullptr;
    Tarnwick::LeaderboardViewController* leaderboardView_ = nullptr;
    Tarnwick::DailyRewardViewController* dailyRewardView_ = nullptr;
    Tarnwick::LoadingViewController* loadingView_ = nullptr;
    Tarnwick::IngameViewController* ingameView_ = nullptr;
    Tarnwick::ReviveViewController* reviveView_ = nullptr;
    Tarnwick::EndGameViewController* endGameView_ = nullptr;
    Tarnwick::CharacterViewController* characterView_ = nullptr;
    ViewType activeViewType_ = ViewType::HOME_VIEW;
    engine::Ref<BaseViewController> currentViewController_;
};

}  // namespace Tarnwick
