// What a rewarded video pays, through the game's own screens and ad flow (both networks
// scripted): the revive offer, the end-game screen's doubling and the daily reward screen's
// free coins, with the player pressing on or leaving the screen before the video appears, while
// its coins wait out their delay, while they count up, and after. Each row gives the wallet's
// exact change once the player has claimed whatever is left to claim.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/DailyRewardViewController.h"
#include "tests/game/ui/IngameScreensFixture.h"

namespace Tarnwick {
namespace {

// The moment of the player's action, in seconds after the video has closed; or, when negative,
// before the video has come up (0.25 s after the press that asked for it): in the frame of that
// press, or 0.1 s after it.
constexpr double kBeforeTheVideo = -1.0;
constexpr double kJustBeforeTheVideo = -0.9;
// The wallet's coin delay for a video (content/ads.json) and its count-up run after it.
constexpr double kInTheCoinDelay = 0.1;
constexpr double kInTheCountUp = 0.6;
constexpr double kAfterTheCountUp = 1.5;

enum class Video { DoubleCoins, Revive, FreeCoins };
enum class Act {
    Claim,        // end-game: the claim button
    GoHome,       // end-game: the home button, leaving the coins unclaimed
    CloseScreen,  // daily reward: the close button, back to the home screen
    PressRevive,  // revive offer: the revive button, `at` seconds after the offer was shown
};

struct PaymentCase {
    const char* name;
    Video video;
    Act act;
    double at;
    bool watched;      // the video is watched to its end (else skipped)
    int walletChange;  // once whatever is left to claim has been claimed
    bool revived = false;
};

// The level's coins for the end-game rows, and for the revive rows.
constexpr int kLevelCoins = 40;
constexpr int kCoinsAtDeath = 30;
// The free coins, fixed by the test to one value of the wallet's range.
constexpr int kFreeCoins = 120;

class RewardedVideoPaymentTest : public IngameScreensFixture {
protected:
    static void Press(BaseViewController& view, const char* button) {
        view.transform().Find(button)->gameObject().GetComponent<engine::Button>()->onClick.Raise();
    }
    static bool Shown(const engine::RectTransform* rect) {
        return rect->gameObject().ActiveInHierarchy();
    }

    // The case's video, with the player's action at its moment; the video closes 0.5 s after it
    // was asked for (its show delay is 0.25 s).
    void PlayVideo(const PaymentCase& test, BaseViewController& view) {
        const double afterThePress = test.at < 0 ? test.at - kBeforeTheVideo : 0.0;
        if (test.at < 0) {
            StepSeconds(afterThePress);
            Act(test, view);
        }
        StepSeconds(0.5 - afterThePress);
        ASSERT_EQ(OnScreen().size(), 1u) << "the video comes up whatever the screen";
        CloseAds(test.watched);
        if (test.at >= 0) {
            StepSeconds(test.at);
            Act(test, view);
        }
    }

    void Act(const PaymentCase& test, BaseViewController& view) {
        switch (test.act) {
            case Act::Claim:
                Press(view, "Claim Button");
                break;
            case Act::GoHome:
                Press(view, "Home Button");
                break;
            case Act::CloseScreen:
                Press(view, "Close Button");
                break;
            case Act::PressRevive:
                break;
        }
    }

    // Interstitials (every third level's end) would come up in the middle of a row: none here.
    void StartWithoutInterstitials() {
        StartLevel();
        Ads().listInterstitialAdConfiguration.clear();
        SettleVideos(true);
    }

    void DoubleCoins(const PaymentCase& test) {
        StartWithoutInterstitials();
        Coins().AddCollectedCoins(kLevelCoins);
        Manager().CompletedLevel();
        StepUntilShown(EndGameView());
        StepSeconds(1.5);
        before_ = Coins().TotalCoins();
        ASSERT_TRUE(Shown(EndGameView().doubleCoinButtonTrans));
        Press(EndGameView(), "Double Coin Button");
        PlayVideo(test, EndGameView());
    }

    void Revive(const PaymentCase& test) {
        StartWithoutInterstitials();
        Coins().AddCollectedCoins(kCoinsAtDeath);
        before_ = Coins().TotalCoins();
        PencilDies();
        StepUntilShown(ReviveView());
        StepSeconds(test.at);
        Press(ReviveView(), "Revive Button");
        StepSeconds(0.5);
        const bool offerOver = Manager().IngameState() != IngameState::Ingame_Revive;
        EXPECT_EQ(Shown(ReviveView().reviveButtonTrans), !offerOver)
            << "the button goes when the offer ends";
        if (OnScreen().empty()) {
            EXPECT_TRUE(offerOver) << "no video only for an offer already over";
            return;
        }
        CloseAds(test.watched);
    }

    void FreeCoins(const PaymentCase& test) {
        harness_.LoadScene("Home");
        Step();
        SettleVideos(true);
        before_ = Coins().TotalCoins();
        Coins().minRewardedCoins = kFreeCoins;
        Coins().maxRewardedCoins = kFreeCoins + 1;
        Views().OnShowView(ViewType::DAILY_REWARD_VIEW);
        Step();
        DailyRewardViewController& view = *Views().DailyRewardViewController();
        ASSERT_TRUE(view.freeCoinsButton->IsInteractable());
        Press(view, "Free Coins Button");
        PlayVideo(test, view);
    }

    // What the player still has to take: the level's coins waiting on the end-game screen.
    void ClaimWhatWaits() {
        StepSeconds(2.0);
        if (EndGameView().CollectedCoinsWaiting()) {
            Press(EndGameView(), "Claim Button");
        }
        StepSeconds(1.5);
    }

    // The wallet as the case's video was asked for.
    int before_ = 0;
};

TEST_F(RewardedVideoPaymentTest, EveryVideoPaysWhatWasPressedForOnceWheneverTheScreenChanges) {
    const PaymentCase cases[] = {
        // The doubling pays the level's 40 once more: counted onto them while they wait, else
        // straight into the wallet.
        {"doubling, claim before the video", Video::DoubleCoins, Act::Claim, kBeforeTheVideo, true,
         80},
        {"doubling, claim in the coin delay", Video::DoubleCoins, Act::Claim, kInTheCoinDelay, true,
         80},
        {"doubling, claim in the count-up", Video::DoubleCoins, Act::Claim, kInTheCountUp, true,
         80},
        {"doubling, claim after", Video::DoubleCoins, Act::Claim, kAfterTheCountUp, true, 80},
        {"doubling skipped, claim after", Video::DoubleCoins, Act::Claim, kAfterTheCountUp, false,
         40},
        {"doubling, home before the video", Video::DoubleCoins, Act::GoHome, kBeforeTheVideo, true,
         40},
        {"doubling skipped, home before the video", Video::DoubleCoins, Act::GoHome,
         kBeforeTheVideo, false, 0},
        // The screen is still up, on its way home, when the video closes.
        {"doubling, home just before the video", Video::DoubleCoins, Act::GoHome,
         kJustBeforeTheVideo, true, 40},
        // The 5 s offer runs from 0.75 s to 5.75 s after it is shown.
        {"revive at 2 s, watched", Video::Revive, Act::PressRevive, 2.0, true, 0, true},
        {"revive at 2 s, skipped", Video::Revive, Act::PressRevive, 2.0, false, 30},
        {"revive at 5.7 s of the 5.75 s offer, watched", Video::Revive, Act::PressRevive, 5.7, true,
         30},
        {"revive pressed after the offer ended", Video::Revive, Act::PressRevive, 5.8, true, 30},
        {"free coins, the screen open", Video::FreeCoins, Act::CloseScreen, kAfterTheCountUp, true,
         kFreeCoins},
        {"free coins, the screen closed before the video", Video::FreeCoins, Act::CloseScreen,
         kBeforeTheVideo, true, kFreeCoins},
        {"free coins, the screen closed in the coin delay", Video::FreeCoins, Act::CloseScreen,
         kInTheCoinDelay, true, kFreeCoins},
        {"free coins skipped", Video::FreeCoins, Act::CloseScreen, kBeforeTheVideo, false, 0},
    };
    for (const PaymentCase& test : cases) {
        SCOPED_TRACE(test.name);
        switch (test.video) {
            case Video::DoubleCoins:
                DoubleCoins(test);
                break;
            case Video::Revive:
                Revive(test);
                break;
            case Video::FreeCoins:
                FreeCoins(test);
                break;
        }
        ClaimWhatWaits();
        EXPECT_EQ(Coins().TotalCoins() - before_, test.walletChange);
        if (test.video == Video::Revive) {
            EXPECT_EQ(Manager().IngameState() == IngameState::Ingame_Playing, test.revived);
            EXPECT_EQ(Coins().CollectedCoins(), kCoinsAtDeath) << "a revive never doubles";
        }
        // Nothing more arrives later.
        const int settled = Coins().TotalCoins();
        StepSeconds(2.0);
        EXPECT_EQ(Coins().TotalCoins(), settled);
    }
}

// The claim pays a doubling in full at once; the coins block's count-up goes on only as a
// picture: the wallet's own count starts 0.25 s after the claim and ends at the doubled sum.
TEST_F(RewardedVideoPaymentTest, AClaimDuringTheDoublingsCountUpPaysTheDoubledSumInOneCount) {
    const PaymentCase doubling{"", Video::DoubleCoins, Act::Claim, kInTheCountUp, true, 80};
    DoubleCoins(doubling);
    EXPECT_LT(Coins().CollectedCoins(), 2 * kLevelCoins) << "still counting up";
    StepSeconds(0.25 + CoinManager::kIncreaseRunTime + 2 * kFrameTime);
    EXPECT_EQ(Coins().TotalCoins(), before_ + 2 * kLevelCoins);
    EXPECT_EQ(Coins().CollectedCoins(), 2 * kLevelCoins);
}

}  // namespace
}  // namespace Tarnwick
