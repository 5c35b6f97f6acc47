// The back action (Escape, the phone's back key) on every screen of the running game, pressed as
// the player presses it: through the input queue, read by the back router on the view manager.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/services/PlayerPrefsKeys.h"
#include "game/ui/CharacterViewController.h"
#include "game/ui/DailyRewardViewController.h"
#include "game/ui/HomeViewController.h"
#include "game/ui/LeaderboardViewController.h"
#include "game/ui/LoadingViewController.h"
#include "tests/game/ui/IngameScreensFixture.h"

namespace Tarnwick {
namespace {

class BackActionTest : public IngameScreensFixture {
public:
    BackActionTest() { harness_.GetEngine().AddSystem(input_); }

    // For the rows of the table, which arrange and check from outside the fixture.
    using IngameScreensFixture::ActiveScene;
    using IngameScreensFixture::Coins;
    using IngameScreensFixture::EndGameView;
    using IngameScreensFixture::Hud;
    using IngameScreensFixture::LoadLevel;
    using IngameScreensFixture::Manager;
    using IngameScreensFixture::OnScreen;
    using IngameScreensFixture::PencilDies;
    using IngameScreensFixture::ReviveView;
    using IngameScreensFixture::SettleVideos;
    using IngameScreensFixture::Start;
    using IngameScreensFixture::StartLevel;
    using IngameScreensFixture::Step;
    using IngameScreensFixture::StepSeconds;
    using IngameScreensFixture::StepUntilShown;
    using IngameScreensFixture::Views;

    // A press and its release, a frame each.
    void PressBack() {
        engine::Input::QueueKey(engine::Key::Back, true);
        Step();
        engine::Input::QueueKey(engine::Key::Back, false);
        Step();
    }

    void OpenHome() {
        StartGame();
        InitializeNetworks();
        Step();
    }
    void Show(ViewType view) {
        Views().OnShowView(view);
        Step();
    }
    // The level's end-game screen with `coins` collected and not claimed.
    void EndLevelWithCoins(int coins) {
        StartLevel();
        Coins().AddCollectedCoins(coins);
        Manager().GameOver();
        StepUntilShown(EndGameView());
        totalBefore = Coins().TotalCoins();
    }
    // A rewarded video for free coins on the daily reward screen, on screen and counting down.
    void WatchFreeCoinsVideo() {
        OpenHome();
        SettleVideos(true);
        Show(ViewType::DAILY_REWARD_VIEW);
        Views().DailyRewardViewController()->freeCoinsButton->onClick.Raise();
        StepSeconds(0.5);
        ASSERT_EQ(OnScreen().size(), 1u);
        totalBefore = Coins().TotalCoins();
    }

    HomeViewController& Home() { return *Views().HomeViewController(); }
    bool Shown(const BaseViewController& view) { return view.gameObject().ActiveInHierarchy(); }
    bool Quitting() { return harness_.GetEngine().QuitRequested(); }
    bool PauseShown() { return Hud().pausePanelTrans->gameObject().ActiveInHierarchy(); }
    int Sounds(const std::string& clip) {
        int sounds = 0;
        for (const engine::AudioCall& call :
             audio_.Recorder()->CallsOf(engine::AudioAction::PlayOneShot)) {
            sounds += call.clip == clip;
        }
        return sounds;
    }

    engine::InputSystem input_;
    int totalBefore = 0;
};

// One row of the back router's table: the screen as the player finds it, and what one press of
// back has done a frame later (or after the wait the row names).
struct BackRow {
    const char* name;
    void (*arrange)(BackActionTest&);
    void (*expect)(BackActionTest&);
};

const BackRow kBackRows[] = {
    {"HomeAsksBeforeQuitting", [](BackActionTest& t) { t.OpenHome(); },
     [](BackActionTest& t) {
         EXPECT_TRUE(t.Home().IsQuitQuestionShown());
         EXPECT_FALSE(t.Quitting());
     }},
    {"HomesQuitQuestionCloses",
     [](BackActionTest& t) {
         t.OpenHome();
         t.PressBack();
     },
     [](BackActionTest& t) {
         EXPECT_FALSE(t.Home().IsQuitQuestionShown());
         EXPECT_TRUE(t.Shown(t.Home()));
         EXPECT_FALSE(t.Quitting());
     }},
    {"HomesSettingsFoldIn",
     [](BackActionTest& t) {
         t.OpenHome();
         t.Home().OnClickSettingButton();
         t.StepSeconds(1.0);
     },
     [](BackActionTest& t) {
         EXPECT_EQ(t.Home().SettingButtonTurn(), 1);
         EXPECT_FALSE(t.Home().IsQuitQuestionShown());
         t.StepSeconds(1.0);
         EXPECT_FLOAT_EQ(t.Home().shareButtonTrans->AnchoredPosition().x, -200.0f);
     }},
    {"DailyRewardClosesForHome",
     [](BackActionTest& t) {
         t.OpenHome();
         t.Show(ViewType::DAILY_REWARD_VIEW);
     },
     [](BackActionTest& t) {
         EXPECT_EQ(t.Views().ActiveViewType(), ViewType::HOME_VIEW);
         EXPECT_FALSE(t.Shown(*t.Views().DailyRewardViewController()));
         EXPECT_FALSE(t.Home().IsQuitQuestionShown());
     }},
    {"LeaderboardNameEntryClosesForHome",
     [](BackActionTest& t) {
         t.OpenHome();
         t.Show(ViewType::LEADERBOARD_VIEW);
         ASSERT_TRUE(t.Views()
                         .LeaderboardViewController()
                         ->setUsernamePanelTrans->gameObject()
                         .ActiveInHierarchy());
     },
     [](BackActionTest& t) {
         EXPECT_EQ(t.Views().ActiveViewType(), ViewType::HOME_VIEW);
         EXPECT_FALSE(t.Shown(*t.Views().LeaderboardViewController()));
     }},
    {"CharacterGoesHome",
     [](BackActionTest& t) {
         t.OpenHome();
         t.Start("Character");
         t.Step();
         ASSERT_TRUE(t.Shown(*t.Views().CharacterViewController()));
     },
     [](BackActionTest& t) {
         t.StepSeconds(0.3);
         EXPECT_EQ(t.ActiveScene(), LoadingManager::kLoadingScene);
         EXPECT_EQ(LoadingManager::TargetScene(), "Home");
     }},
    {"LoadingIgnoresIt",
     [](BackActionTest& t) {
         t.OpenHome();
         t.Show(ViewType::LOADING_VIEW);
     },
     [](BackActionTest& t) {
         EXPECT_EQ(t.Views().ActiveViewType(), ViewType::LOADING_VIEW);
         EXPECT_TRUE(t.Shown(*t.Views().LoadingViewController()));
         EXPECT_FALSE(t.Quitting());
     }},
    {"APlayingLevelPauses", [](BackActionTest& t) { t.StartLevel(); },
     [](BackActionTest& t) {
         EXPECT_TRUE(t.Hud().IsPaused());
         EXPECT_TRUE(t.PauseShown());
         EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
     }},
    {"ThePauseResumes",
     [](BackActionTest& t) {
         t.StartLevel();
         t.PressBack();
         ASSERT_TRUE(t.Hud().IsPaused());
     },
     [](BackActionTest& t) {
         EXPECT_FALSE(t.Hud().IsPaused());
         EXPECT_FALSE(t.PauseShown());
         EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
     }},
    {"ALevelNotYetPlayingIgnoresIt", [](BackActionTest& t) { t.LoadLevel(); },
     [](BackActionTest& t) {
         EXPECT_FALSE(t.Hud().IsPaused());
         EXPECT_FALSE(t.PauseShown());
         t.StepSeconds(IngameManager::kPlayingDelay);
         EXPECT_EQ(t.Manager().IngameState(), IngameState::Ingame_Playing);
     }},
    {"TheReviveOfferIsDeclined",
     [](BackActionTest& t) {
         t.StartLevel();
         t.SettleVideos(true);
         t.PencilDies();
         t.StepUntilShown(t.ReviveView());
     },
     [](BackActionTest& t) {
         EXPECT_EQ(t.Manager().IngameState(), IngameState::Ingame_GameOver);
         t.StepUntilShown(t.EndGameView(), 0.5);
     }},
    {"EndGameClaimsTheCoins", [](BackActionTest& t) { t.EndLevelWithCoins(30); },
     [](BackActionTest& t) {
         t.StepSeconds(1.0);
         EXPECT_EQ(t.Coins().TotalCoins(), t.totalBefore + 30);
         EXPECT_FALSE(t.EndGameView().collectedCoinsCanvasGroup->gameObject().ActiveSelf());
         EXPECT_TRUE(t.Shown(t.EndGameView()));
     }},
    {"EndGameWithTheCoinsClaimedGoesHome",
     [](BackActionTest& t) {
         t.EndLevelWithCoins(30);
         t.EndGameView().OnClickClaimButton();
         t.StepSeconds(1.0);
     },
     [](BackActionTest& t) {
         t.StepSeconds(0.3);
         EXPECT_EQ(t.ActiveScene(), LoadingManager::kLoadingScene);
         EXPECT_EQ(LoadingManager::TargetScene(), "Home");
         EXPECT_EQ(t.Coins().TotalCoins(), t.totalBefore + 30);
     }},
    {"AVideoCountingDownKeepsItAndTheScreen", [](BackActionTest& t) { t.WatchFreeCoinsVideo(); },
     [](BackActionTest& t) {
         EXPECT_EQ(t.OnScreen().size(), 1u);
         EXPECT_EQ(t.Views().ActiveViewType(), ViewType::DAILY_REWARD_VIEW);
     }},
    {"AVideoWatchedToItsEndClosesAndNothingElse",
     [](BackActionTest& t) {
         t.WatchFreeCoinsVideo();
         t.StepSeconds(6.0);
     },
     [](BackActionTest& t) {
         EXPECT_TRUE(t.OnScreen().empty());
         // The same press did not also close the screen under the ad, which pays the video.
         EXPECT_EQ(t.Views().ActiveViewType(), ViewType::DAILY_REWARD_VIEW);
         EXPECT_TRUE(t.Shown(*t.Views().DailyRewardViewController()));
         t.StepSeconds(1.5);
         EXPECT_GE(t.Coins().TotalCoins(), t.totalBefore + 100);
     }},
};

void PrintTo(const BackRow& row, std::ostream* out) {
    *out << row.name;
}

class BackRowTest : public BackActionTest, public ::testing::WithParamInterface<BackRow> {};

TEST_P(BackRowTest, OnePressDoesWhatTheScreensRowSays) {
    GetParam().arrange(*this);
    if (HasFatalFailure()) {
        return;
    }
    PressBack();
    GetParam().expect(*this);
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, BackRowTest, ::testing::ValuesIn(kBackRows),
                         [](const ::testing::TestParamInfo<BackRow>& row) {
                             return std::string(row.param.name);
                         });

TEST_F(BackActionTest, YesOnTheQuitQuestionQuitsAndNoStays) {
    OpenHome();
    PressBack();
    Home().OnClickQuitNoButton();
    EXPECT_FALSE(Home().IsQuitQuestionShown());
    EXPECT_FALSE(Quitting());
    PressBack();
    ASSERT_TRUE(Home().IsQuitQuestionShown());
    Home().OnClickQuitYesButton();
    EXPECT_TRUE(Quitting());
}

// The level stands still under the pause: its clock, so its delayed calls and tasks, and its
// music; RESUME gives both back.
TEST_F(BackActionTest, ThePauseStopsTheLevelsTimeAndMusicUntilResumed) {
    StartLevel();
    StepSeconds(0.6);  // the music's fade-in is over
    PressBack();
    const float pausedAt = engine::Time::TimeSinceStart();
    const auto pauses = audio_.Recorder()->CallsOf(engine::AudioAction::Pause).size();
    EXPECT_GE(pauses, 1u);
    StepSeconds(3.0);
    EXPECT_EQ(engine::Time::TimeSinceStart(), pausedAt);
    EXPECT_EQ(Manager().IngameState(), IngameState::Ingame_Playing);

    Hud().OnClickResumeButton();
    Step();
    EXPECT_GT(engine::Time::TimeSinceStart(), pausedAt);
    EXPECT_FALSE(audio_.Recorder()->CallsOf(engine::AudioAction::Resume).empty());
    EXPECT_FALSE(PauseShown());
}

// HOME leaves a paused level for the home screen with what was banked, and the level (held
// still until it is gone) neither ends nor pays; the game's time runs again at home.
TEST_F(BackActionTest, HomeFromThePauseLeavesTheLevelWithNothingBankedLost) {
    StartLevel(3);
    Coins().AddCollectedCoins(12);
    const int total = Coins().TotalCoins();
    PressBack();
    Hud().OnClickHomeButton();
    StepSeconds(3.0);
    EXPECT_EQ(ActiveScene(), "Home");
    EXPECT_TRUE(Shown(*Views().HomeViewController()));
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(Hud().IsPaused());
    EXPECT_EQ(store_.GetInt(PlayerPrefsKeys::PPK_SAVED_LEVEL, 0), 3);
    EXPECT_EQ(Coins().TotalCoins(), total);
    EXPECT_EQ(Sounds("level_failed"), 0);
}

// A phone player coming back to a level left running finds it paused; coming back to any other
// moment of the level finds it as it was.
TEST_F(BackActionTest, ComingBackFromTheBackgroundPausesOnlyAPlayingLevel) {
    StartLevel();
    harness_.GetEngine().SetApplicationPaused(true);
    EXPECT_FALSE(Hud().IsPaused());
    harness_.GetEngine().SetApplicationPaused(false);
    EXPECT_TRUE(Hud().IsPaused());
    EXPECT_TRUE(PauseShown());
    Hud().OnClickResumeButton();

    SettleVideos(true);
    PencilDies();
    StepUntilShown(ReviveView());
    harness_.GetEngine().SetApplicationPaused(true);
    harness_.GetEngine().SetApplicationPaused(false);
    EXPECT_FALSE(Hud().IsPaused());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

// Declining the revive ends the level once: a second press, or the time bar running out
// afterwards, ends nothing again.
TEST_F(BackActionTest, TheReviveOfferIsDeclinedOnce) {
    StartLevel();
    SettleVideos(true);
    PencilDies();
    StepUntilShown(ReviveView());
    engine::Input::QueueKey(engine::Key::Back, true);
    Step();
    ReviveView().OnClickCloseButton();
    engine::Input::QueueKey(engine::Key::Back, false);
    StepSeconds(6.0);
    EXPECT_EQ(Sounds("level_failed"), 1);
    EXPECT_TRUE(Shown(EndGameView()));
}

}  // namespace
}  // namespace Tarnwick
