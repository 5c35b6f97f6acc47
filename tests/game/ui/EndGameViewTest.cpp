/*
 * Plays levels to their end in a stepped game and checks the end-game screen that follows: its
 * texts and buttons, its timed entrance, the payment of coins and the ways out to other scenes. A
 * test starts a level, adds coins while it runs, ends it, steps until the view is shown, and then
 * raises button events or steps more time. Time moves only by stepping, so delays can be checked
 * to within a frame or two. Coins pass from the collected count to the wallet by the claim button
 * alone, which several tests rely on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/services/ComfortManager.h"
#include "game/services/PlayerPrefsKeys.h"
#include "game/ui/LoadingManager.h"
#include "tests/game/ui/IngameScreensFixture.h"

namespace Tarnwick {
namespace {

constexpr double kFrame = IngameScreensFixture::kFrameTime;

// The helpers ask EndGameView() anew at each use and keep no pointer to the view, since a test may
// leave the Ingame scene and start another level.
class EndGameViewTest : public IngameScreensFixture {
protected:
    // The level at `level` ends with `coins` collected, completed or lost at the finish; the
    // end-game view is on screen afterwards.
    void EndLevel(int level, int coins, bool completed) {
        StartLevel(level);
        Coins().AddCollectedCoins(coins);
        if (completed) {
            Manager().CompletedLevel();
        } else {
            Manager().GameOver();
        }
        const double waited = StepUntilShown(EndGameView());
        // The view comes up 1 s after a completed level but 0.25 s after a lost one; two frames of
        // slack cover the stepping.
        EXPECT_NEAR(waited, completed ? 1.0 : 0.25, 2 * kFrame);
    }

    // Looks at the whole chain of parents, so a rect that is active itself but sits under a hidden
    // parent counts as not shown.
    bool Shown(const engine::RectTransform* rect) { return rect->gameObject().ActiveInHierarchy(); }
    engine::GameObject& CoinsBlock() {
        return EndGameView().collectedCoinsCanvasGroup->gameObject();
    }
    float BlockAlpha() { return EndGameView().collectedCoinsCanvasGroup->Alpha(); }
    // Raises the click event directly, without a pointer or a hit test. The name must lead Find to
    // an object with a Button, as both results are dereferenced.
    engine::Button& Press(const char* name) {
        engine::Button& button =
            *EndGameView().transform().Find(name)->gameObject().GetComponent<engine::Button>();
        button.onClick.Raise();
        return button;
    }
    float ClaimX() { return EndGameView().claimButtonTrans->AnchoredPosition().x; }
    // Degrees the sunburst turns in one second.
    float SunburstTurn() {
        const float before = EndGameView().sunbrustImageTrans->LocalRotationZ();
        StepSeconds(1.0);
        // The remainder brings the difference into -180 to 180, so a turn through the full circle
        // still reads right: from 300 to 90 degrees is -210, which becomes 150. This works while
        // the turn in one second stays below 180.
        return std::remainder(EndGameView().sunbrustImageTrans->LocalRotationZ() - before, 360.0f);
    }
};

struct Outcome {
    const char* name;
    int level;
    int coins;
    bool completed;
    const char* levelText;
    float sunburstTurn;
};

TEST_F(EndGameViewTest, TheScreenShowsTheOutcomeTheStoredLevelAndTheCoinsBlockWhenAnyWereTaken) {
    // The rows cross both results with and without coins, which separates the causes: texts and
    // buttons follow the result, while the coins block and the sunburst's speed follow the coins.
    // Completing level 7 shows "Level: 8" because the next level is stored by then; a lost level
    // keeps its number.
    const Outcome outcomes[] = {
        {"lost with no coins", 4, 0, false, "Level: 4", 75.0f},
        {"lost with coins", 4, 12, false, "Level: 4", 150.0f},
        {"completed level 7 with 40 coins", 7, 40, true, "Level: 8", 150.0f},
        {"completed with no coins", 7, 0, true, "Level: 8", 75.0f},
    };
    for (const Outcome& outcome : outcomes) {
        SCOPED_TRACE(outcome.name);
        EndLevel(outcome.level, outcome.coins, outcome.completed);
        const EndGameViewController& view = EndGameView();
        EXPECT_EQ(Shown(view.levelCompletedTextTrans), outcome.completed);
        EXPECT_EQ(Shown(view.nextLevelButtonTrans), outcome.completed);
        EXPECT_EQ(Shown(view.levelFailedTextTrans), !outcome.completed);
        EXPECT_EQ(Shown(view.replayLevelButtonTrans), !outcome.completed);
        EXPECT_EQ(CoinsBlock().ActiveSelf(), outcome.coins > 0);
        EXPECT_EQ(view.currentLevelText->GetText(), outcome.levelText);
        // The collected count is given one more frame before it is read; the level text is already
        // right when the view appears.
        Step();
        EXPECT_EQ(view.collectedCoinsText->GetText(), std::to_string(outcome.coins));
        EXPECT_NEAR(SunburstTurn(), outcome.sunburstTurn, 0.05f);
    }
}

// With reduced motion stored, the sunburst stands still and the panels arrive in a share of
// their time (0.5 s slides take 0.15 s).
TEST_F(EndGameViewTest, ReducedMotionStillsTheSunburstAndShortensTheEntrance) {
    struct Case {
        const char* name;
        int reducedMotion;
        float sunburstTurn;
        bool inPlaceAfterShortSlide;
    };
    const Case cases[] = {{"full motion", 0, 150.0f, false}, {"reduced motion", 1, 0.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Stored before the level starts, so the setting is in place when the view is shown and
        // its slides begin.
        store_.SetInt(PlayerPrefsKeys::PPK_REDUCED_MOTION, c.reducedMotion);
        StartLevel(3);
        Coins().AddCollectedCoins(10);
        Manager().CompletedLevel();
        StepUntilShown(EndGameView());
        const float shortSlide = 0.5f * ComfortManager::kReducedAnimationShare;
        // One frame beyond the short slide is enough for a reduced entrance to land, while a full
        // 0.5 s slide is still under way.
        StepSeconds(shortSlide + kFrame);
        EXPECT_EQ(EndGameView().resultPanelTrans->AnchoredPosition().x == 0.0f,
                  c.inPlaceAfterShortSlide);
        // SunburstTurn steps a whole second, which also lets the full slide finish. The last check
        // therefore has to stay after it, as it expects the panel in place in both cases.
        EXPECT_NEAR(SunburstTurn(), c.sunburstTurn, 0.05f);
        EXPECT_EQ(EndGameView().resultPanelTrans->AnchoredPosition().x, 0.0f);
    }
}

// The coins block fades in from 0.75 s to 1.25 s after the show; the double-coin offer is
// there only when a video was ready at the show.
TEST_F(EndGameViewTest, TheCoinsBlockFadesInLateAndOffersDoublingOnlyWithAReadyVideo) {
    for (const bool videoReady : {false, true}) {
        SCOPED_TRACE(videoReady ? "video ready" : "no video");
        StartLevel();
        // The videos settle before the level ends because the offer is decided at the show.
        SettleVideos(videoReady);
        Coins().AddCollectedCoins(40);
        Manager().CompletedLevel();
        StepUntilShown(EndGameView());
        EXPECT_EQ(Shown(EndGameView().doubleCoinButtonTrans), videoReady);
        EXPECT_EQ(ClaimX(), videoReady ? EndGameViewController::kClaimBesideDoubleX : 0.0f)
            << "alone, the claim button stands in the block's middle";
        double t = 0.0;
        while (t < 1.5) {
            Step();
            t += kFrame;
            // The margins leave the edges of the fade unchecked: half a frame absorbs the rounding
            // of the summed time, and the longer one at the end also gives the fade a frame to
            // land.
            if (t < 0.75 - kFrame / 2) {
                EXPECT_EQ(BlockAlpha(), 0.0f) << "at " << t << " s";
            } else if (t > 1.25 + kFrame * 1.5) {
                EXPECT_EQ(BlockAlpha(), 1.0f) << "at " << t << " s";
            }
        }
    }
}

TEST_F(EndGameViewTest, ClaimingHidesTheBlockAndTheWalletCountsUpAQuarterSecondLater) {
    EndLevel(2, 40, true);
    StepSeconds(1.5);
    const int before = Coins().TotalCoins();
    const int sounds = ButtonSounds();
    Press("Claim Button");
    EXPECT_EQ(ButtonSounds(), sounds + 1);
    EXPECT_FALSE(CoinsBlock().ActiveSelf());

    StepSeconds(0.25 - kFrame);
    EXPECT_EQ(Coins().TotalCoins(), before);
    // The screen shows each frame what the wallet held when the frame began.
    int held = before;
    int frames = 0;
    // The cap of 40 frames ends the loop if the wallet never reaches the sum, and the check below
    // then fails.
    while (held != before + 40 && frames < 40) {
        Step();
        ++frames;
        EXPECT_EQ(EndGameView().totalCoinsText->GetText(), std::to_string(held));
        EXPECT_GE(Coins().TotalCoins(), held) << "counts up";
        held = Coins().TotalCoins();
    }
    EXPECT_EQ(held, before + 40);
    EXPECT_GT(frames, 4) << "frame by frame, over 0.25 s";
    StepSeconds(1.0);
    EXPECT_EQ(Coins().TotalCoins(), before + 40);
}

TEST_F(EndGameViewTest, AWatchedDoubleCoinVideoDoublesTheCoinsTheClaimThenBrings) {
    // EndLevel does not fit here, as the videos have to settle between the start of the level and
    // its end.
    StartLevel();
    SettleVideos(true);
    Coins().AddCollectedCoins(37);
    Manager().CompletedLevel();
    StepUntilShown(EndGameView());
    StepSeconds(1.5);
    const int before = Coins().TotalCoins();
    EXPECT_EQ(ClaimX(), EndGameViewController::kClaimBesideDoubleX);
    Press("Double Coin Button");
    EXPECT_FALSE(Shown(EndGameView().doubleCoinButtonTrans));
    EXPECT_EQ(ClaimX(), 0.0f) << "centred again once the doubling is used";
    StepSeconds(0.5);
    // The press brings up the video and the coins double after it closes, 37 to 74. CloseAds needs
    // the ad on screen, hence the assertion.
    ASSERT_EQ(OnScreen().size(), 1u);
    CloseAds(true);
    StepSeconds(1.5);
    EXPECT_EQ(Coins().CollectedCoins(), 74);
    EXPECT_EQ(EndGameView().collectedCoinsText->GetText(), "74");
    EXPECT_EQ(Coins().TotalCoins(), before) << "the wallet waits for the claim";
    Press("Claim Button");
    StepSeconds(1.0);
    EXPECT_EQ(Coins().TotalCoins(), before + 74);
}

struct WayOn {
    const char* button;
    bool completed;
    const char* scene;
};

// The ways on wait 0.25 s and go through the loading scene; none of them pays the coins.
TEST_F(EndGameViewTest, TheWaysOnLoadTheirScenesAndLeaveUnclaimedCoinsBehind) {
    // The result is chosen to suit the button: the next-level button shows only after a completed
    // level and the replay button only after a lost one.
    const WayOn ways[] = {
        {"Next Level Button", true, "Ingame"},
        {"Replay Level Button", false, "Ingame"},
        {"Character Button", true, "Character"},
        {"Home Button", false, "Home"},
    };
    for (const WayOn& way : ways) {
        SCOPED_TRACE(way.button);
        EndLevel(5, 25, way.completed);
        StepSeconds(1.5);
        const int before = Coins().TotalCoins();
        const int sounds = ButtonSounds();
        Press(way.button);
        EXPECT_EQ(ButtonSounds(), sounds + 1);
        // One frame short of the delay the scene must not have changed; two frames later the
        // loading scene is active and already knows its target.
        StepSeconds(0.25 - kFrame);
        EXPECT_EQ(ActiveScene(), "Ingame") << "waits for the button's delay";
        Step(2);
        EXPECT_EQ(ActiveScene(), LoadingManager::kLoadingScene);
        EXPECT_EQ(LoadingManager::TargetScene(), way.scene);
        StepSeconds(2.0);
        EXPECT_EQ(ActiveScene(), way.scene);
        EXPECT_EQ(Coins().TotalCoins(), before);
    }
}

}  // namespace
}  // namespace Tarnwick
