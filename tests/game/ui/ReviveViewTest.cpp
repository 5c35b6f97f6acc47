/*
 * Plays the revive offer frame by frame and checks its count-down, its pulsing button and its two
 * ways out. Each test starts with OfferRevive, which brings a fresh level to the frame where the
 * offer appears, so the times in the tests count from that frame. The small accessors read the
 * bar, the number and the button's scale off the live view, and presses are raised directly on the
 * buttons' click events. The manager's state is checked beside the view, since closing the offer
 * must also leave the level either playing or over.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "tests/game/ui/IngameScreensFixture.h"

namespace Tarnwick {
namespace {

constexpr double kFrame = IngameScreensFixture::kFrameTime;

class ReviveViewTest : public IngameScreensFixture {
protected:
    // A level whose pencil has just died with a video ready: the offer is on screen.
    void OfferRevive(float reviveWaitTime = 5.0f) {
        StartLevel();
        SettleVideos(true);
        Manager().reviveWaitTime = reviveWaitTime;
        PencilDies();
        // The state changes with the death itself, while the view follows about a second later. A
        // failed ASSERT leaves only this helper, so the calling test would still run on.
        ASSERT_EQ(Manager().IngameState(), IngameState::Ingame_Revive);
        const double waited = StepUntilShown(ReviveView());
        EXPECT_NEAR(waited, 1.0, 2 * kFrame);
    }

    float Fill() { return ReviveView().reviveSlider->FillAmount(); }
    std::string Number() { return ReviveView().countDownText->GetText(); }
    float ButtonScale() { return ReviveView().reviveButtonTrans->LocalScale().x; }
    engine::Button& ButtonNamed(const char* name) {
        return *ReviveView().transform().Find(name)->gameObject().GetComponent<engine::Button>();
    }
};

struct Change {
    double at;
    std::string number;
};

struct Offer {
    const char* name;
    float waitTime;
    // The count-down's texts after the first, with the seconds after the show they appear.
    std::vector<Change> numbers;
    double gameOverAt;
};

// The bar stays full while the view fades in (0.75 s), then drains linearly; the number
// steps down each second after that wait; the level is over when the bar is empty.
TEST_F(ReviveViewTest, TheOfferCountsDownAfterTheFadeInAndEndsTheLevelWhenTheBarIsEmpty) {
    // The 4.5 s row shows that the number drops by one from its starting value rather than through
    // whole numbers: 3.5 at 1.75 s, down to 0.5 at 4.75 s. The bar is empty half a second later,
    // before another text is due.
    const Offer offers[] = {
        {"5 s", 5.0f, {{1.75, "4"}, {2.75, "3"}, {3.75, "2"}, {4.75, "1"}, {5.75, "0"}}, 5.75},
        {"3 s", 3.0f, {{1.75, "2"}, {2.75, "1"}, {3.75, "0"}}, 3.75},
        {"4.5 s", 4.5f, {{1.75, "3.5"}, {2.75, "2.5"}, {3.75, "1.5"}, {4.75, "0.5"}}, 5.25},
    };
    for (const Offer& offer : offers) {
        SCOPED_TRACE(offer.name);
        OfferRevive(offer.waitTime);
        char full[16];
        // %g drops trailing zeros, so 5.0 is expected as "5" and 4.5 as "4.5".
        std::snprintf(full, sizeof full, "%g", offer.waitTime);
        EXPECT_EQ(Number(), full);
        EXPECT_EQ(ReviveView().canvasGroup->Alpha(), 0.0f) << "fades in from nothing";

        std::vector<Change> numbers;
        double gameOverAt = -1.0;
        double t = 0.0;
        // Runs half a second past the end, which leaves room for the end-game view that follows
        // 0.25 s after it.
        while (t < offer.gameOverAt + 0.5) {
            Step();
            t += kFrame;
            // Records a text only when it differs from the last one seen, starting from the full
            // time, so the list holds one entry per change.
            if (Number() != (numbers.empty() ? full : numbers.back().number)) {
                numbers.push_back({t, Number()});
            }
            // The half frame of margin keeps rounding in the summed t from putting the last
            // full-bar frame on the wrong side.
            if (t < 0.75 - kFrame / 2) {
                EXPECT_EQ(Fill(), 1.0f) << "at " << t << " s";
            } else if (ReviveView().gameObject().ActiveSelf() && t < offer.gameOverAt) {
                // For the 5 s offer at t = 3.25 the bar should read 1 - 2.5 / 5 = 0.5. The
                // tolerance is what the bar loses in one frame, plus a little for float rounding.
                EXPECT_NEAR(Fill(), 1.0 - (t - 0.75) / offer.waitTime,
                            kFrame / offer.waitTime + 1e-4)
                    << "at " << t << " s";
            }
            if (gameOverAt < 0 && Manager().IngameState() == IngameState::Ingame_GameOver) {
                gameOverAt = t;
            }
        }
        // Must stop the test on a mismatch, because the loop below indexes both lists with the
        // same i.
        ASSERT_EQ(numbers.size(), offer.numbers.size());
        for (size_t i = 0; i < numbers.size(); ++i) {
            EXPECT_EQ(numbers[i].number, offer.numbers[i].number);
            EXPECT_NEAR(numbers[i].at, offer.numbers[i].at, kFrame + 1e-9) << numbers[i].number;
        }
        // If the level never ended, gameOverAt is still -1 and this fails.
        EXPECT_NEAR(gameOverAt, offer.gameOverAt, 1.5 * kFrame);
        EXPECT_EQ(Views().ActiveViewType(), ViewType::ENDGAME_VIEW) << "0.25 s after the end";
        EXPECT_FALSE(ReviveView().gameObject().ActiveSelf());
    }
}

TEST_F(ReviveViewTest, TheReviveButtonPulsesBetweenFourFifthsAndFullSize) {
    OfferRevive();
    // The pulse has already run for one frame when the view is first seen: it grows by 0.2 in 0.5
    // s from 0.8. The next wait is therefore one frame short, to land on the peak at exactly 0.5
    // s.
    EXPECT_NEAR(ButtonScale(), 0.8f + 0.2f * kFrame / 0.5f, 1e-5f);
    StepSeconds(0.5 - kFrame);
    EXPECT_FLOAT_EQ(ButtonScale(), 1.0f);
    StepSeconds(0.25);
    EXPECT_FLOAT_EQ(ButtonScale(), 0.9f);
    StepSeconds(0.25);
    EXPECT_FLOAT_EQ(ButtonScale(), 0.8f);
    StepSeconds(0.25);
    EXPECT_FLOAT_EQ(ButtonScale(), 0.9f) << "and grows again";
}

// The screen only asks for videos; the level resumes when one has paid out. Presses after the
// first find the video taken (the network then loads another).
TEST_F(ReviveViewTest, EveryPressOfReviveAsksForAVideoAndAWatchedOneResumesTheLevel) {
    OfferRevive();
    const int sounds = ButtonSounds();
    const size_t loads = unity_.LoadRequests().size();
    engine::Button& revive = ButtonNamed("Revive Button");
    // No frame passes between the presses, so all three come before the video is on screen.
    for (int press = 0; press < 3; ++press) {
        revive.onClick.Raise();
    }
    EXPECT_EQ(ButtonSounds(), sounds + 3);
    StepSeconds(0.5);
    EXPECT_EQ(OnScreen().size(), 1u) << "one video comes up";
    EXPECT_GT(unity_.LoadRequests().size(), loads) << "the later asks found none ready";
    EXPECT_EQ(Manager().IngameState(), IngameState::Ingame_Revive);
    EXPECT_TRUE(ReviveView().gameObject().ActiveSelf());

    CloseAds(true);
    StepUntilShown(Hud(), 1.0);
    EXPECT_EQ(Manager().IngameState(), IngameState::Ingame_Playing);
    EXPECT_TRUE(Manager().IsRevived());
    EXPECT_FALSE(ReviveView().gameObject().ActiveSelf());
    // Longer than the 5.75 s the whole offer would have taken, so a count-down still running
    // behind the closed view would have ended the level by now.
    StepSeconds(6.0);
    EXPECT_EQ(Manager().IngameState(), IngameState::Ingame_Playing) << "the closed offer is over";
}

TEST_F(ReviveViewTest, NoThanksEndsTheLevelAtOnceAndTheNextOfferStartsAfresh) {
    OfferRevive();
    StepSeconds(2.5);
    // After 2.5 s the bar stands at 1 - 1.75 / 5 = 0.65 and the number has stepped once, so the
    // offer is visibly used before it is refused.
    ASSERT_LT(Fill(), 0.7f);
    ASSERT_EQ(Number(), "4");
    const int sounds = ButtonSounds();
    ButtonNamed("Close Button").onClick.Raise();
    EXPECT_EQ(ButtonSounds(), sounds + 1);
    EXPECT_EQ(Manager().IngameState(), IngameState::Ingame_GameOver);
    EXPECT_EQ(OnScreen().size(), 0u);
    StepUntilShown(EndGameView(), 0.5);
    EXPECT_FALSE(ReviveView().gameObject().ActiveSelf());

    // The next level's offer: a full bar, the button at 0.8 and the whole time again.
    OfferRevive(3.0f);
    EXPECT_EQ(Fill(), 1.0f);
    // The first frame of the pulse has already been added, about 0.007 at 60 frames a second,
    // hence the loose tolerance.
    EXPECT_NEAR(ButtonScale(), 0.8f, 0.01f);
    EXPECT_EQ(Number(), "3");
}

}  // namespace
}  // namespace Tarnwick
