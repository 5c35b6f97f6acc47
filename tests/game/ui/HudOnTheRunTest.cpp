// The first-run hint and the way-to-the-finish bar of the in-game HUD, on a level played by the
// real pencil (IngameFixture with its screens).
//
// The hint ("Hold and drag to steer") shows on a new player's very first level until the first
// drag, which the settings store keeps: no later level shows it. A player past level 1 never
// sees it. The run starts as always, hint or not.

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "game/services/PlayerPrefsKeys.h"
#include "game/ui/IngameViewController.h"
#include "tests/game/player/IngameFixture.h"

namespace Tarnwick {

namespace {

class HudOnTheRunTest : public IngameFixture {
protected:
    HudOnTheRunTest() { withViews_ = true; }

    bool HintShown() { return Hud().steerHintTrans->gameObject().ActiveInHierarchy(); }
    int StoredDone() {
        return engine::KeyValueStore::Current().GetInt(PlayerPrefsKeys::PPK_STEER_HINT_DONE);
    }
};

TEST_F(HudOnTheRunTest, ShowsOnANewPlayersFirstLevelUntilTheFirstDragAndNeverAgain) {
    StartLevel();
    harness_.Step(1, kFrameTime);
    EXPECT_TRUE(HintShown());
    StartRunning();
    EXPECT_GT(Player().MovementSpeed(), 0.0f) << "the run starts under the hint";
    harness_.StepSeconds(0.5, kFrameTime);
    EXPECT_TRUE(HintShown()) << "it waits for the player";
    EXPECT_EQ(StoredDone(), 0);

    pointer_.Drag(harness_, {270, 500}, {330, 500}, 6);
    EXPECT_FALSE(HintShown());
    EXPECT_EQ(StoredDone(), 1);
    pointer_.Release();

    StartLevel();
    StartRunning();
    EXPECT_FALSE(HintShown()) << "the first level again, after the first drag";
}

TEST_F(HudOnTheRunTest, APressWithoutADragLeavesTheHintAndTheArrowKeysSteerToo) {
    StartLevel();
    StartRunning();
    pointer_.Press({270, 500});
    harness_.StepSeconds(0.3, kFrameTime);
    pointer_.Release();
    harness_.Step(1, kFrameTime);
    EXPECT_TRUE(HintShown()) << "holding still is not steering";

    engine::Input::QueueKey(engine::Key::Left, true);
    harness_.Step(2, kFrameTime);
    engine::Input::QueueKey(engine::Key::Left, false);
    harness_.Step(1, kFrameTime);
    EXPECT_FALSE(HintShown());
    EXPECT_EQ(StoredDone(), 1);
}

TEST_F(HudOnTheRunTest, APlayerPastTheFirstLevelNeverSeesIt) {
    engine::KeyValueStore::Current().SetInt(PlayerPrefsKeys::PPK_SAVED_LEVEL, 2);
    StartLevel();
    StartRunning();
    EXPECT_FALSE(HintShown());
}

// The bar fills with the way run, steadily, and is full at the finish line.
TEST_F(HudOnTheRunTest, TheProgressBarFillsWithTheWayToTheFinish) {
    StartLevel();
    StartRunning();
    const engine::UiImage& bar = *Hud().progressSlider;
    float last = bar.FillAmount();
    EXPECT_LT(last, 0.1f);
    float beforeFinish = 0.0f;
    while (!Player().IsReachedFinishLine()) {
        beforeFinish = bar.FillAmount();
        ASSERT_LT(beforeFinish, 1.0f) << "full only at the finish line";
        harness_.Step(1, kFrameTime);
        ASSERT_GE(bar.FillAmount(), last);
        last = bar.FillAmount();
        ASSERT_LT(Player().DistanceRun(), 1000.0f) << "the finish never came";
    }
    // Twelve platforms and two corners: the bar's way is the path's own, so it is nearly full
    // on the last frame before the finish line, and not before.
    EXPECT_GT(beforeFinish, 0.97f);
    EXPECT_EQ(bar.FillAmount(), 1.0f);
}

}  // namespace

}  // namespace Tarnwick
