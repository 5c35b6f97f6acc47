/*
 * Checks the move, scale and fade animations that a view controller runs on rectangles and canvas
 * groups. The tests start the Home scene, hang a fresh probe object under the home view and call
 * the controller's animation methods on it, then step frames of a fixed length and read the probe
 * back. Tables supply the animations, frame lengths, starting positions and delays, and the test
 * bodies loop over them. An animation without a delay takes its first step inside the call itself,
 * so readings begin before any frame is stepped.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/HomeViewController.h"
#include "tests/game/ui/ScreensFixture.h"

namespace Tarnwick {
namespace {

using engine::Vec2;

// The shown home view animates a probe rectangle of its own, so the home screen's own entry
// animations never touch what is measured.
class ViewAnimationTest : public ScreensFixture {
protected:
    // Start() has to come first, as Views() dereferences a manager that exists only once a scene
    // has been loaded. Each call makes a new probe and points rect_ and group_ at it, so a loop
    // that calls this again measures components no earlier pass has touched. The frame time is
    // kept so that Step() advances by the length the expected values were worked out for.
    void StartHome(double frameTime) {
        frameTime_ = frameTime;
        Start("Home", frameTime);
        view_ = Views().HomeViewController();
        engine::GameObject& probe = engine::CreateGameObject("Probe", &view_->transform());
        rect_ = &probe.AddComponent<engine::RectTransform>();
        group_ = &probe.AddComponent<engine::CanvasGroup>();
    }

    void Step() { harness_.Step(1, frameTime_); }

    double frameTime_ = 0;
    // Not owned: these three point at engine objects and stay null until StartHome() has run.
    HomeViewController* view_ = nullptr;
    engine::RectTransform* rect_ = nullptr;
    engine::CanvasGroup* group_ = nullptr;
};

// One animation, read back as a pair of numbers that follow start + (end - start) x k.
struct Animation {
    std::string name;
    std::function<void(ViewAnimationTest&, HomeViewController&, engine::RectTransform&,
                       engine::CanvasGroup&)>
        begin;
    // The fades give their one alpha in both components, so the same pair comparison serves every
    // animation.
    std::function<Vec2(engine::RectTransform&, engine::CanvasGroup&)> read;
    // Has to write something other than the end, or a late extra step that wrote the end again
    // would go unnoticed.
    std::function<void(engine::RectTransform&, engine::CanvasGroup&)> overwrite;
    Vec2 start;
    Vec2 end;
};

const std::vector<Animation>& Animations() {
    static const std::vector<Animation> animations = {
        {"move",
         [](auto&, HomeViewController& view, engine::RectTransform& rect, engine::CanvasGroup&) {
             view.MoveRectTransform(rect, {0, 0}, {100, -200}, 0.5f);
         },
         [](engine::RectTransform& rect, engine::CanvasGroup&) { return rect.AnchoredPosition(); },
         [](engine::RectTransform& rect, engine::CanvasGroup&) {
             rect.SetAnchoredPosition({-7, -7});
         },
         {0, 0},
         {100, -200}},
        {"scale",
         [](auto&, HomeViewController& view, engine::RectTransform& rect, engine::CanvasGroup&) {
             view.ScaleRectTransform(rect, {3.3f, 10.1f}, {0.3f, -3.3f}, 0.5f);
         },
         [](engine::RectTransform& rect, engine::CanvasGroup&) {
             EXPECT_EQ(rect.LocalScale().z, 0.0f) << "the scale's depth is written as 0";
             return Vec2(rect.LocalScale().x, rect.LocalScale().y);
         },
         [](engine::RectTransform& rect, engine::CanvasGroup&) {
             // The depth stays 0 because the read above checks it on every call, including those
             // after this overwrite.
             rect.SetLocalScale({-7, -7, 0});
         },
         // start + (end - start) x 1 misses these ends in single precision
         {3.3f, 10.1f},
         {0.3f, -3.3f}},
        {"fade out",
         [](auto&, HomeViewController& view, engine::RectTransform&, engine::CanvasGroup& group) {
             // The fade out runs from 1 whatever the group held. Its first reading in frames of
             // 0.125 s is expected at 1 - 0.68359375 = 0.31640625; a fade from this 0.3 would read
             // about 0.095.
             group.SetAlpha(0.3f);
             view.FadeOutCanvasGroup(group, 0.5f);
         },
         [](engine::RectTransform&, engine::CanvasGroup& group) {
             return Vec2(group.Alpha(), group.Alpha());
         },
         [](engine::RectTransform&, engine::CanvasGroup& group) { group.SetAlpha(0.25f); },
         {1, 1},
         {0, 0}},
    };
    return animations;
}

// The shares are 1 minus the fourth power of (1 - ratio): a ratio of 0.25 gives 1 - 0.31640625 =
// 0.68359375, and 0.4 gives 1 - 0.1296 = 0.8704. The last share has to be exactly 1, since the
// test picks its strict comparison by that value.
struct FrameCase {
    double frameTime;
    // The eased shares written, one per frame from the calling frame on.
    std::vector<float> shares;
};

// 0.5 s in frames of 0.125 s: ratios 0.25, 0.5, 0.75, 1. In frames of 0.2 s: 0.4, 0.8, then
// 1.2 limited to 1.
const FrameCase kFrameCases[] = {
    {0.125, {0.68359375f, 0.9375f, 0.99609375f, 1.0f}},
    {0.2, {0.8704f, 0.9984f, 1.0f}},
};

TEST_F(ViewAnimationTest, StepsOncePerFrameFromTheCallAndLandsExactlyOnTheEnd) {
    for (const FrameCase& frames : kFrameCases) {
        for (const Animation& animation : Animations()) {
            SCOPED_TRACE(animation.name + " in frames of " + std::to_string(frames.frameTime));
            StartHome(frames.frameTime);
            animation.begin(*this, *view_, *rect_, *group_);
            for (std::size_t i = 0; i < frames.shares.size(); ++i) {
                // The first share is read straight after the call, with no step before it; each
                // later share takes one step.
                if (i > 0) {
                    Step();
                }
                const float k = frames.shares[i];
                const Vec2 value = animation.read(*rect_, *group_);
                // For the move in frames of 0.2 s, the second share 0.9984 gives (99.84, -199.68).
                const Vec2 expected = animation.start + (animation.end - animation.start) * k;
                // The end itself must be hit bit for bit, so it is compared with the table's end
                // and not with the formula, which may miss it by rounding. Values on the way get a
                // small tolerance.
                if (k == 1.0f) {
                    EXPECT_EQ(value, animation.end) << "step " << i;
                } else {
                    EXPECT_NEAR(value.x, expected.x, 1e-4f) << "step " << i;
                    EXPECT_NEAR(value.y, expected.y, 1e-4f) << "step " << i;
                }
            }
            // Whatever is written now survives: the task ends without another step.
            animation.overwrite(*rect_, *group_);
            const Vec2 overwritten = animation.read(*rect_, *group_);
            for (int frame = 0; frame < 4; ++frame) {
                Step();
                EXPECT_EQ(animation.read(*rect_, *group_), overwritten);
            }
        }
    }
}

// Both coordinates have to round to the end for the rectangle to stay. 150.5 and 149.5 both become
// 150 and -0.5 becomes 0, so those stay; 148.5 becomes 148 and 1.5 becomes 2, so those move.
struct RoundingCase {
    Vec2 position;
    bool moves;
};

// Rounded to the nearest whole unit, ties to even, against the end (150, 0).
const RoundingCase kRoundingCases[] = {
    {{149.6f, 0.4f}, false}, {{150.5f, -0.5f}, false}, {{149.5f, 0.0f}, false},
    {{150.0f, 0.0f}, false}, {{150.6f, 0.0f}, true},   {{148.5f, 0.0f}, true},
    {{150.0f, 1.5f}, true},  {{-150.0f, 0.0f}, true},
};

TEST_F(ViewAnimationTest, MoveLeavesARectangleAlreadyInPlaceAfterRounding) {
    StartHome(0.125);
    for (const RoundingCase& c : kRoundingCases) {
        SCOPED_TRACE("from (" + std::to_string(c.position.x) + ", " + std::to_string(c.position.y) +
                     ")");
        rect_->SetAnchoredPosition(c.position);
        // The start (0, -500) is far from every position in the table, so a jump to it would show.
        // A rectangle that does move is already near (102.5, -158.2) when the call returns.
        view_->MoveRectTransform(*rect_, {0, -500}, {150, 0}, 0.5f);
        if (c.moves) {
            EXPECT_NE(rect_->AnchoredPosition(), c.position);
        } else {
            EXPECT_EQ(rect_->AnchoredPosition(), c.position) << "not even a jump to the start";
        }
        // A move of 0.5 s needs three more frames after the call. Six make sure it is over before
        // the next case reuses the same probe.
        harness_.Step(6, 0.125);
        EXPECT_EQ(rect_->AnchoredPosition(), c.moves ? Vec2(150, 0) : c.position);
    }
}

struct DelayCase {
    float delay;
    int framesKeepingAlpha;
};

// In frames of 0.125 s a wait of 1 s lasts eight frames; a wait of 0 still lasts one.
const DelayCase kDelayCases[] = {{1.0f, 8}, {0.0f, 1}, {0.25f, 2}};

TEST_F(ViewAnimationTest, FadeInKeepsTheOldAlphaThroughItsDelay) {
    for (const DelayCase& c : kDelayCases) {
        SCOPED_TRACE("delay " + std::to_string(c.delay));
        StartHome(0.125);
        group_->SetAlpha(0.4f);
        view_->FadeInCanvasGroup(*group_, 0.5f, c.delay);
        // The reading straight after the call is the first entry. With a wait of 1 s the old alpha
        // is found there and after seven steps, and the eighth step writes the first share.
        std::vector<float> alphas{group_->Alpha()};
        for (int frame = 0; frame < c.framesKeepingAlpha + 6; ++frame) {
            Step();
            alphas.push_back(group_->Alpha());
        }
        std::vector<float> expected(c.framesKeepingAlpha, 0.4f);
        // The fade in runs from 0 to 1 and not from the old 0.4, so the shares are the alphas
        // themselves. They are exact in single precision, which lets the lists be compared without
        // a tolerance; the repeated 1s show that the alpha then holds.
        for (float k : {0.68359375f, 0.9375f, 0.99609375f, 1.0f, 1.0f, 1.0f, 1.0f}) {
            expected.push_back(k);
        }
        EXPECT_EQ(alphas, expected);
    }
}

TEST_F(ViewAnimationTest, ClosingTheViewEndsItsAnimations) {
    StartHome(0.125);
    view_->MoveRectTransform(*rect_, {0, 0}, {100, 0}, 0.5f);
    // The call's own step has already brought x to 68.359375. A move that outlived its view would
    // reach 100 within the six frames below.
    const Vec2 reached = rect_->AnchoredPosition();
    Views().OnShowView(ViewType::LOADING_VIEW);
    harness_.Step(6, 0.125);
    EXPECT_EQ(rect_->AnchoredPosition(), reached);
}

}  // namespace
}  // namespace Tarnwick
