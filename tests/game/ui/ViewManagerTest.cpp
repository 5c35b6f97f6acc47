/*
 * Checks how the view manager creates, shows and closes the game's views. The tests drive it
 * through OnShowView and compare the view objects that are active with the type it reports as
 * active, two things that part ways once a request names no view to show. The manager and its
 * views live in the persistent scene, so they outlast a scene change, and a later scene's own copy
 * gives way to them. The helpers ask the current manager for its controllers on every call, so
 * they need a loaded scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "game/scenes/ScreenKit.h"
#include "game/scenes/ViewTemplates.h"
#include "game/ui/BaseViewController.h"
#include "game/ui/CharacterViewController.h"
#include "game/ui/DailyRewardViewController.h"
#include "game/ui/EndGameViewController.h"
#include "game/ui/HomeViewController.h"
#include "game/ui/IngameViewController.h"
#include "game/ui/LeaderboardViewController.h"
#include "game/ui/LoadingViewController.h"
#include "game/ui/ReviveViewController.h"
#include "tests/game/ui/ScreensFixture.h"

namespace Tarnwick {
namespace {

class ViewManagerTest : public ScreensFixture {
protected:
    // The controller is not owned, and it is null when the manager has not created that view.
    struct View {
        ViewType type;
        BaseViewController* controller;
        std::string name;
    };

    // UPGRADE_VIEW has no entry, as asking for it shows nothing. A type added here also joins the
    // tests that loop over this list, which expect a view object of exactly this name.
    std::vector<View> AllViews() {
        ViewManager& views = Views();
        return {
            {ViewType::HOME_VIEW, views.HomeViewController(), "HomeView"},
            {ViewType::LEADERBOARD_VIEW, views.LeaderboardViewController(), "LeaderboardView"},
            {ViewType::DAILY_REWARD_VIEW, views.DailyRewardViewController(), "DailyRewardView"},
            {ViewType::LOADING_VIEW, views.LoadingViewController(), "LoadingView"},
            {ViewType::INGAME_VIEW, views.IngameViewController(), "IngameView"},
            {ViewType::REVIVE_VIEW, views.ReviveViewController(), "ReviveView"},
            {ViewType::ENDGAME_VIEW, views.EndGameViewController(), "EndGameView"},
            {ViewType::CHARACTER_VIEW, views.CharacterViewController(), "CharacterView"},
        };
    }

    // The views whose objects are active, by name.
    std::vector<std::string> ShownViews() {
        std::vector<std::string> shown;
        for (const View& view : AllViews()) {
            // Dereferences every controller, so this must not be called on a manager that created
            // no views. The names come out in the order of AllViews(), which matters when the
            // result is compared with a list.
            if (view.controller->gameObject().ActiveSelf()) {
                shown.push_back(view.name);
            }
        }
        return shown;
    }
};

TEST_F(ViewManagerTest, CreatesTheEightViewsHiddenUnderItself) {
    Start("Home");
    engine::GameObject& manager = Views().gameObject();
    EXPECT_EQ(&manager.GetScene(), &harness_.GetEngine().Scenes().PersistentScene());
    // Eight views plus the one child the manager object already held when it woke.
    EXPECT_EQ(manager.transform().ChildCount(), 9);
    for (const View& view : AllViews()) {
        SCOPED_TRACE(view.name);
        // Stops the test here on a null controller, as the checks below dereference it.
        ASSERT_NE(view.controller, nullptr);
        EXPECT_EQ(view.controller->ViewType(), view.type);
        EXPECT_EQ(view.controller->gameObject().Name(), view.name);
        EXPECT_EQ(view.controller->transform().Parent(), &manager.transform());
    }
    EXPECT_EQ(ShownViews(), std::vector<std::string>{"HomeView"});
}

// Every view opens and closes through its real template: one shown at a time.
TEST_F(ViewManagerTest, ShowsExactlyTheViewAskedFor) {
    Start("Home");
    for (const View& view : AllViews()) {
        SCOPED_TRACE(view.name);
        Views().OnShowView(view.type);
        // The opened view gets three frames to run, so one that closed itself or brought another
        // back in that time would fail too. The first pass asks for the home view while it is
        // already shown.
        harness_.Step(3);
        EXPECT_EQ(ShownViews(), std::vector<std::string>{view.name});
        EXPECT_EQ(Views().ActiveViewType(), view.type);
    }
}

TEST_F(ViewManagerTest, ShowingTheShownViewClosesItAndPlaysItsEntryAgain) {
    Start("Home");
    HomeViewController& home = *Views().HomeViewController();
    // Long enough for the entry animations to finish. The two assertions then fix the resting
    // state, without which the small scale and the high panel further down would not prove a
    // restart.
    harness_.StepSeconds(1.5);
    ASSERT_EQ(home.gameNameTrans->LocalScale(), engine::Vec3(1, 1, 0));
    ASSERT_EQ(home.topPanelTrans->AnchoredPosition().y, 0.0f);

    Views().OnShowView(ViewType::HOME_VIEW);
    // No frame runs between the request and these checks: closing, reopening and the first values
    // of the entry animations all happen inside OnShowView.
    EXPECT_TRUE(home.gameObject().ActiveSelf());
    EXPECT_LT(home.gameNameTrans->LocalScale().x, 0.1f) << "grows again from nothing";
    EXPECT_GT(home.topPanelTrans->AnchoredPosition().y, 150.0f) << "slides in again from 200";
    harness_.StepSeconds(1.5);
    EXPECT_EQ(home.gameNameTrans->LocalScale(), engine::Vec3(1, 1, 0));
    EXPECT_EQ(home.topPanelTrans->AnchoredPosition().y, 0.0f);
}

TEST_F(ViewManagerTest, UpgradeViewOnlyClosesTheCurrentView) {
    Start("Home");
    Views().OnShowView(ViewType::DAILY_REWARD_VIEW);
    Views().OnShowView(ViewType::UPGRADE_VIEW);
    EXPECT_TRUE(ShownViews().empty());
    // The reported type changes only when a view is really shown, so it still names the daily
    // reward view although that view is now closed.
    EXPECT_EQ(Views().ActiveViewType(), ViewType::DAILY_REWARD_VIEW);
    // A value outside the enumeration is treated the same way. Here the current view is closed
    // already, so closing it a second time has to do no harm.
    Views().OnShowView(static_cast<ViewType>(-1));
    EXPECT_TRUE(ShownViews().empty());
    EXPECT_EQ(Views().ActiveViewType(), ViewType::DAILY_REWARD_VIEW);

    // A request for a real view recovers from this state, although the type last reported belongs
    // to a closed view.
    Views().OnShowView(ViewType::HOME_VIEW);
    EXPECT_EQ(ShownViews(), std::vector<std::string>{"HomeView"});
    EXPECT_EQ(Views().ActiveViewType(), ViewType::HOME_VIEW);
}

TEST_F(ViewManagerTest, ASecondManagerDestroysItselfAtOnce) {
    Start("Home");
    ViewManager* first = &Views();
    // Taken before the scene change, so the old controller pointers can be compared with those the
    // manager gives afterwards.
    std::vector<View> views = AllViews();

    harness_.LoadScene("Ingame");
    // The new scene's copy is already gone, before any frame of the new scene has run.
    EXPECT_EQ(harness_.GetEngine().Scenes().ActiveScene().Find("ViewManager"), nullptr);
    EXPECT_EQ(ViewManager::Instance(), first);
    // Still nine children: the copy that gave way has not added a second set of views to the first
    // manager.
    EXPECT_EQ(first->transform().ChildCount(), 9);
    std::vector<View> after = AllViews();
    for (std::size_t i = 0; i < views.size(); ++i) {
        EXPECT_EQ(after[i].controller, views[i].controller) << views[i].name;
    }
    // The in-game manager asks for its view after a wait of 0 s, which resumes a frame later.
    harness_.Step(2);
    EXPECT_EQ(ShownViews(), std::vector<std::string>{"IngameView"});
}

// The views are made only under a manager object that holds exactly one child as it wakes.
TEST_F(ViewManagerTest, CreatesViewsOnlyWithExactlyOneChild) {
    // One child too few and one too many, so the condition is shown to be an exact count and not a
    // minimum.
    for (int children : {0, 2}) {
        SCOPED_TRACE(std::to_string(children) + " children");
        // The count is captured by value, as the builder runs later, when the scene is loaded. The
        // second pass registers the same name again, and its builder has to replace the first for
        // the child count below to be 2.
        harness_.RegisterScene("Bare", [children] {
            engine::Instantiate(
                engine::Template{"ViewManager", [children](engine::GameObject& root) {
                                     root.AddComponent<engine::RectTransform>();
                                     // The children go in before the manager component, because
                                     // the manager looks at their number as it wakes.
                                     for (int i = 0; i < children; ++i) {
                                         ScreenKit::Fill(root.transform(), "Child");
                                     }
                                     auto& manager = root.AddComponent<ViewManager>();
                                     // With a template given for the home view, its null
                                     // controller below points to the child count and not to a
                                     // missing template.
                                     manager.homeViewControllerPrefab = HomeViewTemplate();
                                 }});
        });
        harness_.LoadScene("Bare");
        // The manager itself survives without views. Views() dereferences this pointer, so the
        // test must stop here if it is null.
        ASSERT_NE(ViewManager::Instance(), nullptr);
        EXPECT_EQ(Views().HomeViewController(), nullptr);
        EXPECT_EQ(Views().transform().ChildCount(), children);
        // Removes this pass's manager. If it stayed, the next one would destroy itself as a second
        // manager, and the checks for two children would look at the manager with none.
        harness_.GetEngine().Scenes().UnloadAll();
    }
}

}  // namespace
}  // namespace Tarnwick
