// The skin carousel of the "Character" scene: the row it lays out, the drag threshold and the
// speed rule, the scale rule, the snap with its tie rule, and the input it ignores.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/services/CharacterInforController.h"
#include "game/ui/ViewType.h"
#include "tests/game/ui/CharacterFixture.h"

namespace Tarnwick {
namespace {

constexpr float kNear = 1e-4f;

class CharacterCarouselTest : public CharacterFixture {
protected:
    // What the scale rule gives an entry at depth `z`.
    float RuleScale(float z) {
        const float half = Carousel().characterSpace * 0.5f;
        const float depth = std::abs(z);
        return depth < half ? 1.0f + (Carousel().characterScale - 1.0f) * (1.0f - depth / half)
                            : 1.0f;
    }

    void ExpectScaleRule() {
        for (int i = 0; i < EntryCount(); ++i) {
            EXPECT_NEAR(Scale(i), RuleScale(Depth(i)), kNear) << "entry " << i;
        }
    }

    std::vector<float> Depths() {
        std::vector<float> depths;
        for (int i = 0; i < EntryCount(); ++i) {
            depths.push_back(Depth(i));
        }
        return depths;
    }

    // Every entry moved by `shift` along the depth axis from `before`.
    void ExpectRowMoved(const std::vector<float>& before, float shift) {
        for (int i = 0; i < EntryCount(); ++i) {
            EXPECT_NEAR(Depth(i), before[i] + shift, kNear) << "entry " << i;
        }
    }

    int Ticks() {
        int ticks = 0;
        for (const std::string& clip : OneShots()) {
            ticks += clip == "tick";
        }
        return ticks;
    }

    // Presses on the stage and moves the finger by `dx` pixels a frame for `frames` frames,
    // without releasing.
    void Swipe(float dx, int frames, double frameTime = kFrame) {
        engine::Vec2 at = StagePoint();
        pointer_.Press(at);
        harness_.Step(1, frameTime);
        for (int i = 0; i < frames; ++i) {
            at.x += dx;
            pointer_.MoveTo(at);
            harness_.Step(1, frameTime);
        }
    }

    void Lift(double frameTime = kFrame) {
        pointer_.Release();
        harness_.Step(1, frameTime);
    }

    // Puts the row where a test needs it, as a drag would.
    void ShiftRow(float shift) {
        for (int i = 0; i < EntryCount(); ++i) {
            Entry(i).MoveByVector({0, 0, shift});
        }
    }
};

TEST_F(CharacterCarouselTest, TheRowStartsWithTheStoredSkinInTheCentreAndTheScreenShowingIt) {
    struct Case {
        int stored;
        int centred;
    };
    // An index outside the roster is clamped into it.
    const Case cases[] = {{0, 0}, {3, 3}, {-4, 0}, {99, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        StartCharacterScene(c.stored);
        ASSERT_EQ(Views().ActiveViewType(), ViewType::CHARACTER_VIEW);
        ASSERT_EQ(EntryCount(), 8);
        const float space = Carousel().characterSpace;
        for (int i = 0; i < EntryCount(); ++i) {
            EXPECT_EQ(Entry(i).SequenceNumber(), i);
            EXPECT_EQ(Entry(i).transform().Position(),
                      engine::Vec3(0, 0, space * static_cast<float>(i - c.centred)));
            EXPECT_EQ(Scale(i), i == c.centred ? Carousel().characterScale : 1.0f);
        }
        EXPECT_EQ(Current(), c.centred);
        EXPECT_EQ(View().charNameText->GetText(), NameShownFor(c.centred));
        EXPECT_EQ(engine::Time::TargetFrameRate(), 60);
    }
}

TEST_F(CharacterCarouselTest, TheRowWaitsForTheFingerToPassTheThresholdThenFollowsItsSpeed) {
    struct Case {
        const char* name;
        float dxPerFrame;
        int frames;
        double frameTime;
        float shift;
    };
    // The row's step is |dx| / elapsed / 10 * 0.25 * delta time: a finger that passes the
    // threshold every frame moves the row by a fortieth of its pixels, whatever the frame rate.
    const Case cases[] = {
        {"slow travel within the threshold", 2, 2, kFrame, 0.0f},
        {"exactly the threshold", 5, 1, kFrame, 0.0f},
        {"slow travel that adds up past it", 2, 3, kFrame, 6.0f / 40.0f / 3.0f},
        {"a flick to the right", 32, 1, kFrame, 0.8f},
        {"a flick to the left", -32, 1, kFrame, -0.8f},
        {"the same flick at 30 frames a second", 32, 1, 1.0 / 30.0, 0.8f},
        {"a long drag", 12, 10, kFrame, 3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartCharacterScene(3);
        const std::vector<float> before = Depths();
        Swipe(c.dxPerFrame, c.frames, c.frameTime);
        ExpectRowMoved(before, c.shift);
        ExpectScaleRule();
        EXPECT_FALSE(Carousel().IsSnaping()) << "nothing snaps while the finger is down";
        Lift();
    }
}

TEST_F(CharacterCarouselTest, OnlyTheSkinsWithinHalfASpacingOfTheCentreGrow) {
    StartCharacterScene(3);
    ASSERT_FLOAT_EQ(Carousel().characterSpace, 3.2f);
    Swipe(32, 1);  // 0.8 units: half way to the edge of the centre's zone
    EXPECT_NEAR(Scale(3), 1.125f, kNear);
    EXPECT_EQ(Scale(2), 1.0f);
    EXPECT_EQ(Scale(4), 1.0f);
    pointer_.MoveTo(StagePoint() + engine::Vec2(64, 0));
    harness_.Step(1, kFrame);  // 1.6 units: on the edge, where nothing grows any more
    ASSERT_NEAR(Depth(3), 1.6f, 1e-3f);
    EXPECT_NEAR(Scale(3), 1.0f, kNear);
    EXPECT_EQ(Scale(2), 1.0f);
}

TEST_F(CharacterCarouselTest, OnReleaseTheNearestSkinComesToTheFrontAndGlidesOntoTheCentre) {
    StartCharacterScene(3);
    Swipe(-80, 1);  // the row 2 units towards -z: skin 4 is 1.2 from the centre, skin 3 is 2
    ASSERT_NEAR(Depth(4), 1.2f, 1e-3f);
    const float start = Depth(4);
    Lift();
    EXPECT_EQ(Ticks(), 1);
    EXPECT_TRUE(Carousel().IsSnaping());
    EXPECT_EQ(Current(), 4);
    EXPECT_EQ(View().charNameText->GetText(), NameShownFor(4));

    // At constant speed over 0.3 s: 18 steps of a frame, the first in the release frame.
    for (int step = 1; step < 18; ++step) {
        EXPECT_NEAR(Depth(4), start * (1.0f - static_cast<float>(step) / 18.0f), 2e-3f)
            << "step " << step;
        ExpectScaleRule();
        harness_.Step(1, kFrame);
    }
    EXPECT_NEAR(Depth(4), 0.0f, 1e-5f);
    EXPECT_NEAR(Scale(4), Carousel().characterScale, 1e-5f);
    EXPECT_NEAR(Depth(3), -Carousel().characterSpace, 1e-5f);
    harness_.Step(2, kFrame);
    EXPECT_FALSE(Carousel().IsSnaping());
    EXPECT_NEAR(Depth(4), 0.0f, 1e-5f);
    EXPECT_EQ(Ticks(), 1);
}

TEST_F(CharacterCarouselTest, OfTwoSkinsEquallyNearTheCentreTheEarlierOneIsChosen) {
    struct Case {
        float shiftInSpaces;
        int chosen;
    };
    // From the start on skin 3: half a space towards +z puts skins 2 and 3 either side of the
    // centre, half a space towards -z puts skins 3 and 4 there.
    const Case cases[] = {{0.5f, 2}, {-0.5f, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        StartCharacterScene(3);
        ShiftRow(c.shiftInSpaces * Carousel().characterSpace);
        ASSERT_EQ(std::abs(Depth(c.chosen)), std::abs(Depth(c.chosen + 1)));
        pointer_.Tap(harness_, StagePoint());
        EXPECT_EQ(Current(), c.chosen);
        EXPECT_EQ(View().charNameText->GetText(), NameShownFor(c.chosen));
        harness_.StepSeconds(0.4);
        EXPECT_FALSE(Carousel().IsSnaping());
        EXPECT_NEAR(Depth(c.chosen), 0.0f, 1e-5f);
    }
}

TEST_F(CharacterCarouselTest, ATapWithoutADragTicksAndSnapsNoDistance) {
    StartCharacterScene(2);
    const std::vector<float> before = Depths();
    pointer_.Tap(harness_, StagePoint());
    EXPECT_EQ(Ticks(), 1);
    EXPECT_FALSE(Carousel().IsSnaping()) << "a snap of no distance ends in its first frame";
    ExpectRowMoved(before, 0.0f);
    EXPECT_EQ(Current(), 2);
}

TEST_F(CharacterCarouselTest, PressesDuringTheSnapAreIgnored) {
    StartCharacterScene(3);
    Swipe(-80, 1);
    Lift();
    ASSERT_TRUE(Carousel().IsSnaping());
    // A whole new swipe inside the 0.3 s of the snap.
    Swipe(40, 5);
    Lift();
    EXPECT_TRUE(Carousel().IsSnaping());
    harness_.StepSeconds(0.3);
    EXPECT_FALSE(Carousel().IsSnaping());
    EXPECT_NEAR(Depth(4), 0.0f, 1e-5f) << "the row went on as if no finger had come";
    EXPECT_EQ(Current(), 4);
    EXPECT_EQ(Ticks(), 1);
}

TEST_F(CharacterCarouselTest, APressThatLandsOnAButtonNeitherDragsNorSnaps) {
    struct Case {
        const char* name;
        bool closeButton;
    };
    const Case cases[] = {{"select", false}, {"close", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartCharacterScene(0);
        const std::vector<float> before = Depths();
        // Off the button sideways, so that the release does not click it.
        engine::Vec2 at = CentreOf(c.closeButton ? CloseButton() : *View().selectButton);
        pointer_.Press(at);
        harness_.Step(1, kFrame);
        for (int i = 0; i < 6; ++i) {
            at.x += 40;
            pointer_.MoveTo(at);
            harness_.Step(1, kFrame);
        }
        Lift();
        ExpectRowMoved(before, 0.0f);
        EXPECT_EQ(Ticks(), 0);
        EXPECT_FALSE(Carousel().IsSnaping());

        // The next press on the stage clears the selection and drags again.
        Swipe(-40, 1);
        ExpectRowMoved(before, -1.0f);
        Lift();
        EXPECT_EQ(Ticks(), 1);
        harness_.StepSeconds(0.5);
        EXPECT_EQ(ActiveScene(), "Character");
    }
}

}  // namespace
}  // namespace Tarnwick
