#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/scenes/GameScenes.h"
#include "game/ui/HomeViewController.h"
#include "game/ui/LoadingViewController.h"
#include "tests/game/ui/ScreensFixture.h"

namespace Tarnwick {
namespace {

class SceneLoadingTest : public ScreensFixture {
protected:
    LoadingViewController& Loading() { return *Views().LoadingViewController(); }
    std::string PercentText() { return Loading().loadingPercentText->GetText(); }
    float Fill() { return Loading().loadingSliderImage->FillAmount(); }
};

struct PercentCase {
    float amount;
    std::string text;
};

const PercentCase kPercentCases[] = {
    {0.02f, "2%"}, {0.5f, "50%"},  {1.0f, "100%"},   {0.1234f, "12.34%"},
    {0.0f, "0%"},  {0.96f, "96%"}, {0.005f, "0.5%"}, {0.12345f, "12.35%"},
};

// The names the program accepts for --scene are the scenes there are.
TEST_F(SceneLoadingTest, EveryNamedSceneIsRegistered) {
    ASSERT_EQ(SceneNames().front(), kFirstScene);
    for (const std::string& name : SceneNames()) {
        EXPECT_TRUE(harness_.GetEngine().Scenes().Has(name)) << name;
    }
    EXPECT_EQ(SceneNames().size(), 4u);
}

TEST_F(SceneLoadingTest, SetLoadingAmountFillsTheBarAndWritesThePercentage) {
    Start("Home");
    for (const PercentCase& c : kPercentCases) {
        Loading().SetLoadingAmount(c.amount);
        EXPECT_EQ(PercentText(), c.text) << c.amount;
        EXPECT_FLOAT_EQ(Fill(), c.amount) << c.amount;
    }
}

// 48 steps of 2 %, one a frame at 60 frames a second, then the bar rests at 96 % while the
// target loads in the background, and the target's own view closes the loading view.
TEST_F(SceneLoadingTest, LoadingSceneFillsItsBarInEvenStepsThenLoadsTheTarget) {
    LoadingManager::SetTargetScene("Ingame");
    Start(LoadingManager::kLoadingScene);
    ASSERT_EQ(Views().ActiveViewType(), ViewType::LOADING_VIEW);

    std::vector<std::string> texts;
    std::vector<std::string> expected;
    for (int step = 1; step <= 48; ++step) {
        expected.push_back(std::to_string(2 * step) + "%");
    }
    for (int frame = 0; frame < 60 && texts.size() < 48; ++frame) {
        harness_.Step();
        if (texts.empty() || texts.back() != PercentText()) {
            texts.push_back(PercentText());
            EXPECT_NEAR(Fill(), 0.02f * static_cast<float>(texts.size()), 1e-5f);
        }
    }
    EXPECT_EQ(texts, expected);

    int frames = 0;
    while (ActiveScene() != "Ingame" && frames < 10) {
        EXPECT_NEAR(Fill(), 0.96f, 1e-5f);
        EXPECT_EQ(PercentText(), "96%");
        harness_.Step();
        ++frames;
    }
    ASSERT_EQ(ActiveScene(), "Ingame");
    EXPECT_GE(frames, 1) << "the target loads in the background";
    // The in-game manager asks for its view after a wait of 0 s, which resumes a frame later.
    harness_.Step(2);
    EXPECT_EQ(Views().ActiveViewType(), ViewType::INGAME_VIEW);
    EXPECT_FALSE(Loading().gameObject().ActiveSelf());
    EXPECT_EQ(LoadingManager::TargetScene(), "Ingame") << "kept between loads";

    // A second show empties the bar but keeps the last text until the first step.
    Views().OnShowView(ViewType::LOADING_VIEW);
    EXPECT_EQ(Fill(), 0.0f);
    EXPECT_EQ(PercentText(), "96%");
}

// The loading view is still up in the first frame of the scene it loaded, over that scene's
// own camera: its own opaque backdrop, behind everything else of the view, hides the new scene
// until the scene's view replaces it.
TEST_F(SceneLoadingTest, TheLoadingViewCoversTheNewScenesFirstFrameWithItsOwnBackdrop) {
    LoadingManager::SetTargetScene("Ingame");
    Start(LoadingManager::kLoadingScene);
    int frames = 0;
    while (ActiveScene() != "Ingame" && frames < 120) {
        harness_.Step();
        ++frames;
    }
    ASSERT_EQ(ActiveScene(), "Ingame");
    ASSERT_TRUE(Loading().gameObject().ActiveInHierarchy()) << "the first frame of the level";
    engine::Transform* backdrop = Loading().transform().Find("Backdrop", 1);
    ASSERT_NE(backdrop, nullptr);
    EXPECT_EQ(backdrop->SiblingIndex(), 0) << "drawn first, behind the card";
    EXPECT_TRUE(backdrop->gameObject().ActiveInHierarchy());
    const auto* image = backdrop->gameObject().GetComponent<engine::UiImage>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->Color().w, 1.0f);
    const auto* rect = backdrop->gameObject().GetComponent<engine::RectTransform>();
    EXPECT_EQ(rect->AnchorMin(), (engine::Vec2{0, 0}));
    EXPECT_EQ(rect->AnchorMax(), (engine::Vec2{1, 1}));
    ASSERT_NE(image->GetTexture(), nullptr);
    const std::vector<uint8_t>& pixels = image->GetTexture()->Pixels();
    EXPECT_EQ(pixels[3], 255) << "opaque at the top";
    EXPECT_EQ(pixels[pixels.size() - 1], 255) << "opaque at the bottom";
}

TEST_F(SceneLoadingTest, PlayGoesToTheTargetThroughTheLoadingScene) {
    Start("Home");
    Views().HomeViewController()->OnClickPlayButton();
    harness_.StepSeconds(0.2);
    EXPECT_EQ(ActiveScene(), "Home") << "the scene waits for the button's delay";
    harness_.StepSeconds(0.1);
    EXPECT_EQ(ActiveScene(), LoadingManager::kLoadingScene);
    EXPECT_EQ(LoadingManager::TargetScene(), "Ingame");
    harness_.Step();
    EXPECT_EQ(Views().ActiveViewType(), ViewType::LOADING_VIEW);
    harness_.StepSeconds(1.5);
    EXPECT_EQ(ActiveScene(), "Ingame");
    EXPECT_EQ(Views().ActiveViewType(), ViewType::INGAME_VIEW);
}

// A second press of a scene button while the first change is under way, whether during the
// delay or in the frames before the loading view comes, does nothing: the bar fills once, from
// empty to full, and the first target is the one reached.
TEST_F(SceneLoadingTest, ASecondSceneButtonPressDuringTheChangeDoesNothing) {
    struct Case {
        const char* name;
        int framesBetween;
        void (HomeViewController::*secondPress)();
    };
    const Case cases[] = {
        {"play twice, a frame apart", 1, &HomeViewController::OnClickPlayButton},
        {"play twice, in one frame", 0, &HomeViewController::OnClickPlayButton},
        {"play, then the character button", 1, &HomeViewController::OnClickCharacterButton},
        {"play and the character button in one frame", 0,
         &HomeViewController::OnClickCharacterButton},
        {"play, then play as the delay ends", 15, &HomeViewController::OnClickPlayButton},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start("Home");
        HomeViewController& home = *Views().HomeViewController();
        home.OnClickPlayButton();
        harness_.Step(c.framesBetween);
        (home.*c.secondPress)();
        float fill = 0.0f;
        int loadingFrames = 0;
        for (int frame = 0; frame < 600 && ActiveScene() != "Ingame"; ++frame) {
            harness_.Step();
            if (ActiveScene() == LoadingManager::kLoadingScene &&
                Views().ActiveViewType() == ViewType::LOADING_VIEW) {
                ++loadingFrames;
                EXPECT_GE(Fill(), fill) << "the loading scene started again at frame " << frame;
                fill = Fill();
            }
        }
        EXPECT_EQ(ActiveScene(), "Ingame");
        EXPECT_EQ(LoadingManager::TargetScene(), "Ingame");
        EXPECT_GT(loadingFrames, 48);
        harness_.StepSeconds(1.0);
        EXPECT_EQ(ActiveScene(), "Ingame") << "no second change follows";
    }
}

TEST_F(SceneLoadingTest, AViewClosedBeforeItsDelayNeverChangesTheScene) {
    Start("Home");
    Views().HomeViewController()->OnClickPlayButton();
    harness_.StepSeconds(0.1);
    Views().HomeViewController()->OnClickRewardButton();
    harness_.StepSeconds(2.0);
    EXPECT_EQ(ActiveScene(), "Home");
    EXPECT_EQ(LoadingManager::TargetScene(), "");
    EXPECT_EQ(Views().ActiveViewType(), ViewType::DAILY_REWARD_VIEW);
}

}  // namespace
}  // namespace Tarnwick
