// The game's real screens laid out on surfaces with a phone's cut-outs: everything the player
// must see or press stays inside the safe area, and the shades still cover the whole surface.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/services/CoinManager.h"
#include "game/services/ServicesManager.h"
#include "game/ui/CharacterViewController.h"
#include "game/ui/EndGameViewController.h"
#include "game/ui/HomeViewController.h"
#include "game/ui/IngameViewController.h"
#include "game/ui/LeaderboardViewController.h"
#include "tests/game/ads/AdsFixture.h"

namespace Tarnwick {
namespace {

using engine::UiRect;

// A surface size in pixels with the strips its cut-outs take from each edge. The order of the
// insets matters, as the rows below fill them by position.
struct Surface {
    const char* name;
    int width, height;
    engine::SafeAreaInsets insets;  // top, bottom, left, right
};

// The first row leaves 540 by 860 pixels to the safe area and the second 460 by 960. Between them
// the rows inset each of the four edges, in both portrait and landscape.
const Surface kSurfaces[] = {
    {"a notch and a gesture bar", 540, 960, {60, 40, 0, 0}},
    {"cut-outs at the sides", 540, 960, {0, 0, 50, 30}},
    {"a tall phone", 1080, 2400, {130, 60, 0, 0}},
    {"a wide window with a notch", 1600, 900, {40, 20, 0, 0}},
};

// Decorations that reach past the safe area on purpose: the level tab hangs from the
// surface's top edge, the sunburst's rays and glow spread behind the end-game title.
const std::vector<std::string> kReachingOut = {"Level Panel", "Ray", "Glow"};

// True when rect lies within area, touching edges included. Each edge may stick out by up to half
// a pixel, which absorbs rounding in the layout: with the area starting at 40, a rect starting at
// 39.6 passes and one at 39.4 fails.
bool Inside(const UiRect& rect, const UiRect& area) {
    constexpr float kTolerance = 0.5f;
    return rect.Min().x >= area.Min().x - kTolerance && rect.Min().y >= area.Min().y - kTolerance &&
           rect.Max().x <= area.Max().x + kTolerance && rect.Max().y <= area.Max().y + kTolerance;
}

// The same test with the roles swapped, so here the tolerance lets rect fall half a pixel short of
// the area's edges.
bool Covers(const UiRect& rect, const UiRect& area) {
    return Inside(area, rect);
}

std::string Describe(const UiRect& rect) {
    return "(" + std::to_string(rect.Min().x) + ", " + std::to_string(rect.Min().y) + ") - (" +
           std::to_string(rect.Max().x) + ", " + std::to_string(rect.Max().y) + ")";
}

// Holds the one check that the test repeats for every surface and view. The game is started once
// in SetUp, before any surface is set, so the screens have to follow size and inset changes while
// running.
class SafeAreaLayoutTest : public AdsFixture {
protected:
    void SetUp() override {
        StartGame();
        InitializeNetworks();
        SettleLoads(true);
    }

    // The screen's size and insets are static and outlive the fixture. Without this reset, later
    // tests in the same process would be laid out on the last surface, 1600 by 900 with a notch.
    // It runs even when an assertion has failed.
    ~SafeAreaLayoutTest() override {
        engine::Screen::SetSafeArea({});
        engine::Screen::SetSize(540, 960);
    }

    // Shows `view`, lets `arrange` bring out its hidden parts, waits for its entrances to end,
    // and checks every text, button and picture shown.
    void Check(const Surface& surface, ViewType type, const std::function<void()>& arrange = {}) {
        Views().OnShowView(type);
        // An empty arrange means the view is checked just as it is shown; calling an empty
        // std::function would throw. It runs after the show, so the parts it switches on are not
        // subject to what showing the view sets up.
        if (arrange) {
            arrange();
        }
        harness_.StepSeconds(2.0);
        const BaseViewController& view = *Views().ViewOf(type);
        SCOPED_TRACE(std::string(surface.name) + ", " + view.gameObject().Name());
        const UiRect safe = engine::Canvas::SafeScreenRect();
        const UiRect whole{{0, 0},
                           {static_cast<float>(surface.width), static_cast<float>(surface.height)}};
        std::vector<engine::Graphic*> graphics;
        view.gameObject().GetComponentsInChildren(graphics);
        // Counts only the graphics held to the safe area, not the exempt ones, so that the check
        // at the end means something.
        int checked = 0;
        for (const engine::Graphic* graphic : graphics) {
            const std::string& name = graphic->gameObject().Name();
            const UiRect rect =
                graphic->gameObject().GetComponent<engine::RectTransform>()->ScreenRect();
            // Shades and backdrops cover the whole surface, cut-outs and all.
            if (name == "Shade" || name == "Backdrop") {
                // These would fail the inside check wherever there is an inset, so they get the
                // opposite one: reaching every edge of the surface.
                EXPECT_TRUE(Covers(rect, whole)) << name << ": " << Describe(rect);
                continue;
            }
            // Names are compared whole, so a decoration called "Ray 2" would not be exempt and
            // would need its own entry in the list.
            if (std::find(kReachingOut.begin(), kReachingOut.end(), name) != kReachingOut.end()) {
                continue;
            }
            ++checked;
            EXPECT_TRUE(Inside(rect, safe))
                << name << " at " << Describe(rect) << " outside the safe area " << Describe(safe);
        }
        // Guards against passing on nothing: if the view were empty or its parts hidden, the loop
        // would find no fault and the test would prove nothing.
        EXPECT_GT(checked, 3);
    }
};

TEST_F(SafeAreaLayoutTest, EveryScreenKeepsWhatMattersInsideTheSafeArea) {
    // Each surface takes eleven checks, four of them for the leaderboard's panels, and a failure's
    // trace names the surface and the view.
    for (const Surface& surface : kSurfaces) {
        engine::Screen::SetSize(surface.width, surface.height);
        engine::Screen::SetSafeArea(surface.insets);
        Check(surface, ViewType::HOME_VIEW, [this] {
            HomeViewController& home = *Views().HomeViewController();
            home.OnClickSettingButton();
            home.quitQuestionTrans->gameObject().SetActive(true);
        });
        LeaderboardViewController& board = *Views().LeaderboardViewController();
        // Walks pointers to the view's panel members, so each panel is switched on in a check of
        // its own. The lambda copies the pointer and is called before Check returns, so holding
        // the board by reference is enough.
        for (engine::RectTransform* LeaderboardViewController::*panel :
             {&LeaderboardViewController::setUsernamePanelTrans,
              &LeaderboardViewController::leaderboardPanelTrans,
              &LeaderboardViewController::servicesUnavailablePanelTrans,
              &LeaderboardViewController::connectingTrans}) {
            Check(surface, ViewType::LEADERBOARD_VIEW,
                  [&board, panel] { (board.*panel)->gameObject().SetActive(true); });
        }
        Check(surface, ViewType::DAILY_REWARD_VIEW);
        Check(surface, ViewType::LOADING_VIEW);
        // Both mode timers and the pause panel are brought up together, so a single check covers
        // them all.
        Check(surface, ViewType::INGAME_VIEW, [this] {
            IngameViewController& hud = *Views().IngameViewController();
            hud.UpdateMagnetModeActiveTime(10, 5);
            hud.UpdateShieldModeActiveTime(10, 5);
            hud.pausePanelTrans->gameObject().SetActive(true);
        });
        Check(surface, ViewType::REVIVE_VIEW);
        // Set ahead of the show rather than in an arrange step, so the end-game view comes up with
        // 25 coins already collected.
        ServicesManager::Instance()->CoinManager()->SetCollectedCoins(25);
        Check(surface, ViewType::ENDGAME_VIEW);
        Check(surface, ViewType::CHARACTER_VIEW, [this] {
            Views().CharacterViewController()->unlockButton->gameObject().SetActive(true);
        });
    }
}

}  // namespace
}  // namespace Tarnwick
