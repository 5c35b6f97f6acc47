/*
 * Checks what the in-game view shows: the level panel's slide and the panels and bars of the two
 * timed modes, at a level's start, after a revive and on a new level. The tests drive the view
 * through the fixture frame by frame and compare the slide with SlideY, which works out the
 * expected height for a frame. kModes runs the same checks on both modes through pointers to
 * members.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/ui/EasyType.h"
#include "tests/game/ui/IngameScreensFixture.h"

namespace Tarnwick {
namespace {

using IngameViewTest = IngameScreensFixture;

bool Shown(const engine::RectTransform* panel) {
    return panel->gameObject().ActiveInHierarchy();
}

// The level panel after n frames of its slide from 150 to -10 (the first one in the frame of
// the show).
float SlideY(int frames) {
    // A frame is 1/64 s and the slide takes 0.5 s, so p is frames / 32: 1/32 in the frame of the
    // show, 0.5 at frame 16, and held at 1 from frame 32 on, where y rests at -10.
    const float p =
        std::min(1.0f, static_cast<float>(frames * IngameScreensFixture::kFrameTime) / 0.5f);
    return 150.0f + (-10.0f - 150.0f) * EasyType::EaseOutQuart(p);
}

TEST_F(IngameViewTest, TheLevelPanelSlidesDownFromAboveTheTopEdgeKeepingItsX) {
    LoadLevel(12);
    const double waited = StepUntilShown(Hud());
    EXPECT_LE(waited, 2 * kFrameTime) << "asked for when the level starts";
    EXPECT_EQ(Hud().levelText->GetText(), "Level: 12");

    struct Show {
        const char* name;
        float x;
    };
    const Show shows[] = {{"at the level's start", 0.0f}, {"shown again, moved aside", 37.0f}};
    for (const Show& show : shows) {
        SCOPED_TRACE(show.name);
        engine::RectTransform& panel = *Hud().lelfPanelTrans;
        // On the first pass x is already 0 and the show that StepUntilShown ended on is checked;
        // the second pass moves the panel to 37 and asks for the view again. Both then stand at
        // frame 1 of a slide, so the loop compares before it steps.
        if (show.x != panel.AnchoredPosition().x) {
            panel.SetAnchoredPosition({show.x, panel.AnchoredPosition().y});
            Views().OnShowView(ViewType::INGAME_VIEW);
        }
        // 0.5 s is 32 frames; the 33rd writes nothing.
        for (int frame = 1; frame <= 34; ++frame) {
            SCOPED_TRACE(frame);
            EXPECT_FLOAT_EQ(panel.AnchoredPosition().y, SlideY(frame));
            EXPECT_EQ(panel.AnchoredPosition().x, show.x);
            Step();
        }
        EXPECT_EQ(panel.AnchoredPosition().y, -10.0f);
    }
}

// One mode's panel and the view's two operations on it.
struct Mode {
    const char* name;
    engine::RectTransform* IngameViewController::*panel;
    engine::UiImage* IngameViewController::*bar;
    void (IngameViewController::*update)(float, float);
    void (IngameViewController::*disable)();
};

const Mode kModes[] = {
    {"magnet", &IngameViewController::magnetModePanelTrans, &IngameViewController::magnetModeSlider,
     &IngameViewController::UpdateMagnetModeActiveTime,
     &IngameViewController::DisableMagnetModePanel},
    {"shield", &IngameViewController::shieldModePanelTrans, &IngameViewController::shieldModeSlider,
     &IngameViewController::UpdateShieldModeActiveTime,
     &IngameViewController::DisableShieldModePanel}};

TEST_F(IngameViewTest, AModePanelShowsWhileItsCountDownRunsAndRefillsWhenItEnds) {
    StartLevel();
    StepUntilShown(Hud());
    IngameViewController& hud = Hud();
    for (const Mode& mode : kModes) {
        SCOPED_TRACE(mode.name);
        const engine::RectTransform* panel = hud.*mode.panel;
        const engine::UiImage* bar = hud.*mode.bar;
        EXPECT_FALSE(Shown(panel)) << "hidden at the level's start";
        EXPECT_EQ(bar->FillAmount(), 1.0f);

        (hud.*mode.update)(10.0f, 4.0f);
        EXPECT_TRUE(Shown(panel));
        // 4 s left of 10 s give 0.4.
        EXPECT_FLOAT_EQ(bar->FillAmount(), 0.4f);
        // The last frame of a count-down may overshoot its end.
        (hud.*mode.update)(10.0f, -0.2f);
        // -0.2 / 10 would be -0.02; the bar stops at 0.
        EXPECT_EQ(bar->FillAmount(), 0.0f);

        (hud.*mode.disable)();
        EXPECT_FALSE(Shown(panel));
        EXPECT_EQ(bar->FillAmount(), 1.0f);
    }
    EXPECT_TRUE(Shown(hud.lelfPanelTrans)) << "the level panel stays";
}

// Closing the view hides the mode panels but leaves their bars; the show after a revive keeps
// them, while a new level starts with full bars.
TEST_F(IngameViewTest, TheShowAfterARevivedDeathKeepsTheModeBarsAsTheyWere) {
    StartLevel(3);
    // A filled request makes the rewarded video ready, which the revive view depends on.
    SettleVideos(true);
    StepUntilShown(Hud());
    Hud().UpdateMagnetModeActiveTime(10.0f, 5.0f);
    Hud().UpdateShieldModeActiveTime(8.0f, 2.0f);

    PencilDies();
    StepUntilShown(ReviveView());
    EXPECT_FALSE(Hud().gameObject().ActiveSelf());
    ReviveView().OnClickReviveButton();
    // Half a second lets the click bring up the video; the assert ends the test if CloseAds would
    // have nothing to close.
    StepSeconds(0.5);
    ASSERT_EQ(OnScreen().size(), 1u) << "the revive video";
    CloseAds(true);
    StepUntilShown(Hud(), 1.0);
    ASSERT_TRUE(Manager().IsRevived());

    EXPECT_EQ(Hud().levelText->GetText(), "Level: 3");
    // StepUntilShown stops in the frame of the show, so the panel stands at the slide's first step
    // and not at its resting place.
    EXPECT_EQ(Hud().lelfPanelTrans->AnchoredPosition().y, SlideY(1)) << "slides in again";
    for (const Mode& mode : kModes) {
        SCOPED_TRACE(mode.name);
        EXPECT_FALSE(Shown(Hud().*mode.panel)) << "until its count-down reports again";
    }
    // Still 5 / 10 and 2 / 8, as reported before the death.
    EXPECT_FLOAT_EQ(Hud().magnetModeSlider->FillAmount(), 0.5f);
    EXPECT_FLOAT_EQ(Hud().shieldModeSlider->FillAmount(), 0.25f);
    Hud().UpdateMagnetModeActiveTime(10.0f, 4.5f);
    EXPECT_TRUE(Shown(Hud().magnetModePanelTrans));

    // Loads the scene afresh, which the revive did not, so nothing of the earlier bars is left.
    StartLevel(3);
    StepUntilShown(Hud());
    EXPECT_EQ(Hud().magnetModeSlider->FillAmount(), 1.0f);
    EXPECT_EQ(Hud().shieldModeSlider->FillAmount(), 1.0f);
    EXPECT_FALSE(Shown(Hud().magnetModePanelTrans));
}

}  // namespace
}  // namespace Tarnwick
