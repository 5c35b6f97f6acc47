/*
 * Runs the magnet and the shield through the same checks of duration, second pick-up and death, on
 * the player and on the in-game view. A table of member pointers holds what differs, so each test
 * loops over the modes with one body.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/IngameViewController.h"
#include "tests/game/player/IngameFixture.h"

namespace Tarnwick {

namespace {

class PowerModesTest : public IngameFixture {
protected:
    // Set in the constructor, so it is in place before a test starts a level; the panel checks
    // need the views.
    PowerModesTest() { withViews_ = true; }
};

// What differs between the two modes.
struct Mode {
    const char* name;
    // Pointers to members name a field or method without an object; `Player().*mode.activeTime`
    // applies one to the current player.
    int PlayerController::*activeTime;
    void (PlayerController::*activate)();
    bool (PlayerController::*isActive)() const;
    engine::RectTransform* IngameViewController::*panel;
};

const Mode kModes[] = {
    {"magnet", &PlayerController::magnetModeActiveTime, &PlayerController::ActiveMagnetMode,
     &PlayerController::IsActiveMagnetMode, &IngameViewController::magnetModePanelTrans},
    {"shield", &PlayerController::shieldModeActiveTime, &PlayerController::ActiveShieldMode,
     &PlayerController::IsActiveShieldMode, &IngameViewController::shieldModePanelTrans},
};

bool PanelShown(IngameViewController& hud, const Mode& mode) {
    return (hud.*mode.panel)->gameObject().ActiveSelf();
}

TEST_F(PowerModesTest, AModeLastsItsTimeAndASecondPickUpDoesNotExtendIt) {
    for (const Mode& mode : kModes) {
        SCOPED_TRACE(mode.name);
        StartLevel();
        StartRunning();
        Player().*mode.activeTime = 1;
        (Player().*mode.activate)();
        EXPECT_TRUE((Player().*mode.isActive)());
        harness_.StepSeconds(0.5, kFrameTime);
        EXPECT_TRUE(PanelShown(Hud(), mode));
        (Player().*mode.activate)();
        const double left = StepUntil([&] { return !(Player().*mode.isActive)(); });
        // The second pick-up came at 0.5 s. Had it started the time again, the sum would be about
        // 1.5 instead of 1.
        EXPECT_NEAR(0.5 + left, 1.0, 2 * kFrameTime);
        EXPECT_FALSE(PanelShown(Hud(), mode));
    }
}

TEST_F(PowerModesTest, DyingEndsBothModesOnTheNextFrame) {
    StartLevel();
    StartRunning();
    Player().ActiveMagnetMode();
    Player().ActiveShieldMode();
    Player().HandleCollectDetractor(5);
    StepUntil([&] { return Player().GetPlayerState() == PlayerState::Player_Died; });
    // The modes end one frame after the death, so checking straight after StepUntil would be too
    // early.
    harness_.Step(1, kFrameTime);
    for (const Mode& mode : kModes) {
        SCOPED_TRACE(mode.name);
        EXPECT_FALSE((Player().*mode.isActive)());
        EXPECT_FALSE(PanelShown(Hud(), mode));
    }
    EXPECT_FALSE(Player().shieldObjectTrans->gameObject().ActiveSelf());
}

}  // namespace

}  // namespace Tarnwick
