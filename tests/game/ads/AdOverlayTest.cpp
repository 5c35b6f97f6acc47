#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedPointer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "tests/game/ads/AdsFixture.h"

namespace Tarnwick {
namespace {

// The video on screen is driven with a finger, through the same input and UI the player uses.
class AdOverlayTest : public AdsFixture {
protected:
    AdOverlayTest() {
        harness_.GetEngine().AddSystem(input_);
        harness_.GetEngine().AddSystem(ui_);
    }

    void SetUp() override {
        StartGame();
        InitializeNetworks();
        SettleLoads();
        level_.state = IngameState::Ingame_Revive;
        Views().OnShowView(ViewType::REVIVE_VIEW);
    }

    engine::AdOverlay& ShowVideo() {
        EXPECT_TRUE(Ads().IsRewardedVideoAdReady());
        Ads().ShowRewardedVideoAd(RewardedVideoReward::REVIVE);
        harness_.StepSeconds(0.5);
        return *unity_.Overlay();
    }

    void Tap(engine::Button& button) {
        const engine::UiRect rect =
            button.gameObject().GetComponent<engine::RectTransform>()->ScreenRect();
        pointer_.Tap(harness_, rect.Center());
        Frame(2);
    }

    engine::InputSystem input_;
    engine::UiSystem ui_;
    engine::ScriptedPointer pointer_;
};

TEST_F(AdOverlayTest, SkippingTheVideoRefusesTheRevive) {
    engine::AdOverlay& overlay = ShowVideo();
    ASSERT_TRUE(overlay.IsPresenting());
    EXPECT_TRUE(overlay.CanSkip());
    EXPECT_FALSE(overlay.CanClose());
    // The ad covers the screen: nothing of the game takes a press.
    EXPECT_EQ(ui_.GraphicAt({10, 10})->gameObject().Name(), "Screen");
    Tap(overlay.SkipButton());
    EXPECT_FALSE(overlay.IsPresenting());
    EXPECT_EQ(level_.gameOvers, 1);
    EXPECT_EQ(level_.continues, 0);
}

TEST_F(AdOverlayTest, TheCloseButtonAppearsWhenTheCountDownEndsAndPaysTheRevive) {
    engine::AdOverlay& overlay = ShowVideo();
    harness_.StepSeconds(3.0);
    EXPECT_TRUE(overlay.CanSkip());
    // Up since 0.25 s after the request (the show delay): 3.25 s of 5 have run.
    EXPECT_NEAR(overlay.SecondsLeft(), 1.75f, 0.05f);
    harness_.StepSeconds(2.5);
    EXPECT_FALSE(overlay.CanSkip());
    ASSERT_TRUE(overlay.CanClose());
    Tap(overlay.CloseButton());
    EXPECT_FALSE(overlay.IsPresenting());
    EXPECT_EQ(level_.continues, 1);
    EXPECT_EQ(level_.gameOvers, 0);
}

}  // namespace
}  // namespace Tarnwick
