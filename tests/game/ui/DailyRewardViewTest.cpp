/*
 * Drives the daily reward screen inside the running game and reads the outcome back from its
 * texts, panels and buttons, from the wallet and from the recorded sounds. A test first sets what
 * the screen depends on (ad loads, wall clock, stored progress) and only then shows it, because
 * part of its state is settled at the show. Button handlers are raised directly rather than
 * through a finger. Game time, stepped by the harness, and the wall clock move independently, so a
 * payment can finish while the date stands still.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/WallClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/services/CoinManager.h"
#include "game/services/DailyRewardManager.h"
#include "game/services/PlayerPrefsKeys.h"
#include "game/services/ServicesManager.h"
#include "game/ui/DailyRewardItemController.h"
#include "game/ui/DailyRewardViewController.h"
#include "tests/game/ads/AdsFixture.h"

namespace Tarnwick {
namespace {

// The daily reward screen of the running game with both ad networks scripted.
class DailyRewardViewTest : public AdsFixture {
protected:
    void SetUp() override {
        StartGame();
        InitializeNetworks();
    }

    // The clock override is static and outlives the fixture, so a date fixed by one test would
    // otherwise leak into the tests run after it.
    void TearDown() override { engine::WallClock::SetForTesting(std::nullopt); }

    DailyRewardViewController& View() { return *Views().DailyRewardViewController(); }
    engine::Button& FreeCoinsButton() { return *View().freeCoinsButton; }
    CoinManager& Coins() { return *ServicesManager::Instance()->CoinManager(); }

    void ShowView() {
        Views().OnShowView(ViewType::DAILY_REWARD_VIEW);
        Frame();
    }

    // The labels of the days whose `mark` is shown.
    std::vector<std::string> DaysShowing(engine::GameObject* DailyRewardItemController::*mark) {
        std::vector<std::string> days;
        for (DailyRewardItemController* item : View().ListDailyRewardItemController()) {
            // ActiveSelf reads the mark's own flag, whatever its parents' state, so the list is
            // also right while the view is closed. The restarted cycle's test relies on that.
            if ((item->*mark)->ActiveSelf()) {
                days.push_back(item->rewardDayTxt->GetText());
            }
        }
        return days;
    }
    // The days whose claimed mark is shown.
    std::vector<std::string> MarkedDays() {
        return DaysShowing(&DailyRewardItemController::claimedPanel);
    }
    // The days whose gold frame says they are paid next.
    std::vector<std::string> FramedDays() {
        return DaysShowing(&DailyRewardItemController::nextFrame);
    }

    // A running total, since nothing here clears the recorder: compare the values before and after
    // a press.
    int ButtonSounds() {
        int sounds = 0;
        for (const engine::AudioCall& call :
             audio_.Recorder()->CallsOf(engine::AudioAction::PlayOneShot)) {
            sounds += call.clip == "button";
        }
        return sounds;
    }
};

TEST_F(DailyRewardViewTest, TheFreeCoinsButtonCanBePressedOnlyWhenAVideoWasReadyAtTheShow) {
    SettleLoads(false);
    ShowView();
    EXPECT_TRUE(FreeCoinsButton().gameObject().ActiveInHierarchy());
    EXPECT_FALSE(FreeCoinsButton().IsInteractable());

    // A video that becomes ready later is offered at the next show, not before.
    SettleLoads(true);
    EXPECT_FALSE(FreeCoinsButton().IsInteractable());
    ShowView();
    EXPECT_TRUE(FreeCoinsButton().IsInteractable());
}

struct VideoCase {
    const char* name;
    bool watchedToEnd;
};

TEST_F(DailyRewardViewTest, AVideoWatchedToItsEndPaysFreeCoinsAndASkippedOneNothing) {
    const VideoCase cases[] = {{"watched", true}, {"skipped", false}};
    for (const VideoCase& video : cases) {
        SCOPED_TRACE(video.name);
        SettleLoads(true);
        ShowView();
        ASSERT_TRUE(FreeCoinsButton().IsInteractable());
        // Both cases run in one game and the first one's coins stay in the wallet, so each
        // measures from its own starting total.
        const int before = Coins().TotalCoins();
        const int soundsBefore = ButtonSounds();

        FreeCoinsButton().onClick.Raise();
        EXPECT_EQ(ButtonSounds(), soundsBefore + 1);
        EXPECT_FALSE(FreeCoinsButton().IsInteractable());
        harness_.StepSeconds(0.5);
        ASSERT_EQ(OnScreen().size(), 1u);
        CloseAds(video.watchedToEnd);
        // The skipped video gets the same wait as the watched one, so a late payment would be
        // caught too.
        harness_.StepSeconds(1.5);

        const int paid = Coins().TotalCoins() - before;
        if (video.watchedToEnd) {
            // The amount varies, so only its range and step are checked: 100, 105 and so on up to
            // 145. A payment of 120 passes, 122 fails on the remainder 2.
            EXPECT_GE(paid, 100);
            EXPECT_LE(paid, 145);
            EXPECT_EQ(paid % 5, 0);
        } else {
            EXPECT_EQ(paid, 0);
        }
        // Only the next show offers another video.
        EXPECT_FALSE(FreeCoinsButton().IsInteractable());
    }
}

TEST_F(DailyRewardViewTest, TheDayCellsAreMadeOnceAndMarkTheDaysClaimed) {
    ShowView();
    const auto& items = View().ListDailyRewardItemController();
    ASSERT_EQ(items.size(), 9u);
    EXPECT_EQ(items.front()->rewardDayTxt->GetText(), "DAY 1");
    EXPECT_EQ(items.back()->rewardDayTxt->GetText(), "DAY 9");
    EXPECT_EQ(items.front()->rewardedCoinTxt->GetText(), "50");
    EXPECT_TRUE(MarkedDays().empty());
    EXPECT_EQ(FramedDays(), std::vector<std::string>{"DAY 1"});

    View().OnClickClaimButton();
    EXPECT_EQ(MarkedDays(), std::vector<std::string>{"DAY 1"});
    EXPECT_EQ(FramedDays(), std::vector<std::string>{"DAY 2"});
    EXPECT_EQ(View().rewardCoinText->GetText(), "75");

    Views().OnShowView(ViewType::HOME_VIEW);
    ShowView();
    // Cells added again at the second show would make 18 here.
    EXPECT_EQ(View().ListDailyRewardItemController().size(), 9u);
    EXPECT_EQ(MarkedDays(), std::vector<std::string>{"DAY 1"});
}

TEST_F(DailyRewardViewTest, AClaimPaysAfterAQuarterSecondAndStartsTheCountDown) {
    engine::WallClock::SetForTesting(engine::LocalDateTime{2030, 1, 1, 12, 0, 0});
    ShowView();
    EXPECT_TRUE(View().claimButtonTrans->gameObject().ActiveSelf()) << "a first run is due";
    EXPECT_FALSE(View().countingPanelTrans->gameObject().ActiveSelf());
    EXPECT_EQ(View().rewardCoinText->GetText(), "50");
    const int before = Coins().TotalCoins();

    View().OnClickClaimButton();
    View().OnClickClaimButton();  // a second press in the same frame pays nothing
    harness_.StepSeconds(0.2);
    EXPECT_EQ(Coins().TotalCoins(), before) << "the coins come after 0.25 s";
    // With the 0.2 s above this passes the 0.25 s delay and leaves time for the wallet to finish
    // counting.
    harness_.StepSeconds(1.5);
    EXPECT_EQ(Coins().TotalCoins(), before + 50);
    EXPECT_EQ(View().totalCoinsText->GetText(), std::to_string(before + 50));
    EXPECT_FALSE(View().claimButtonTrans->gameObject().ActiveSelf());
    EXPECT_TRUE(View().countingPanelTrans->gameObject().ActiveSelf());
    EXPECT_EQ(View().rewardCoinText->GetText(), "75");

    // 125 s before the next day is due.
    engine::WallClock::SetForTesting(engine::LocalDateTime{2030, 1, 2, 11, 57, 55});
    // The view picks up the moved clock in a frame. The claim was made at 12:00:00 on the 1st and
    // the next is due 24 hours later, so 11:57:55 leaves 2 minutes 5 seconds, written without
    // leading zeros.
    Frame();
    EXPECT_EQ(View().nextRewardTimeText->GetText(), "0:2:5");
    // Exactly 24 hours after the claim: zero time left already counts as due.
    engine::WallClock::SetForTesting(engine::LocalDateTime{2030, 1, 2, 12, 0, 0});
    Frame();
    EXPECT_TRUE(View().claimButtonTrans->gameObject().ActiveSelf());
    EXPECT_FALSE(View().countingPanelTrans->gameObject().ActiveSelf());
}

TEST_F(DailyRewardViewTest, ARestartedCycleClearsTheMarksWhileTheViewIsClosed) {
    // The last day was claimed two hours ago.
    engine::WallClock::SetForTesting(engine::LocalDateTime{2030, 1, 1, 12, 0, 0});
    engine::KeyValueStore& store = engine::KeyValueStore::Current();
    store.SetInt(PlayerPrefsKeys::PPK_SAVED_DAILY_REWARD_CONFIGURATION_INDEX, 9);
    store.SetInt(PlayerPrefsKeys::PPK_IS_CLAIMED_LAST_REWARD, 1);
    // Year, month, day, hour, minute and second, unpadded. The progress must be stored before the
    // show for the cells to come up marked.
    store.SetString(PlayerPrefsKeys::PPK_SAVED_DAY_TIME_OF_LATEST_REWARD, "2030:1:1:10:0:0");
    ShowView();
    // Makes sure there are marks to lose, or the empty list at the end would prove nothing.
    ASSERT_EQ(MarkedDays().size(), 9u);
    Views().OnShowView(ViewType::HOME_VIEW);

    engine::WallClock::SetForTesting(engine::LocalDateTime{2030, 1, 2, 10, 0, 0});
    // No frame runs after the clock moves to 24 hours past the stored claim, so this query itself
    // has to restart the cycle and clear the closed view's cells.
    EXPECT_EQ(ServicesManager::Instance()->DailyRewardManager()->TimeRemainsTillNextReward(), 0);
    EXPECT_TRUE(MarkedDays().empty());
}

}  // namespace
}  // namespace Tarnwick
