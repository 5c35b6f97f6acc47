/*
 * Checks how queued pointer, key, text and wheel events turn into the state that one frame's
 * readers see. Events wait in one ordered queue that the input system reads as a frame begins. A
 * release that follows its press in the same batch is held over to the next frame, together with
 * everything queued behind it, so that even a quick tap is seen as pressed. Systems added after
 * the input system record what they saw, and the tests compare those records frame by frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Harness.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedPointer.h"

using namespace engine;

namespace {

// What one frame's readers saw of the pointer.
struct PointerFrame {
    bool down;
    bool held;
    bool up;
    Vec2 position;
    // Compares positions exactly, so the expected lists must hold the very values the pointer
    // reports.
    bool operator==(const PointerFrame&) const = default;
};

// Lets a failed comparison print the frames in readable form.
std::ostream& operator<<(std::ostream& out, const PointerFrame& f) {
    return out << "{down " << f.down << " held " << f.held << " up " << f.up << " at ("
               << f.position.x << ", " << f.position.y << ")}";
}

// Added after the input system, as every other system is: records the frame's pointer.
class PointerLog : public EngineSystem {
public:
    std::vector<PointerFrame> frames;
    void BeginFrame() override {
        frames.push_back({Input::GetPointerDown(), Input::GetPointer(), Input::GetPointerUp(),
                          Input::PointerPosition()});
    }
};

class InputTest : public ::testing::Test {
protected:
    // The order matters: with the log added first, it would record each frame before that frame's
    // events were applied.
    InputTest() {
        harness.GetEngine().AddSystem(input);
        harness.GetEngine().AddSystem(log);
    }
    Harness harness;
    InputSystem input;
    PointerLog log;
    ScriptedPointer finger;
};

TEST_F(InputTest, ScriptedDragReportsDownHeldUpAndPositions) {
    // Three moves of (20, 10) each, with a frame for the press before them and one for the release
    // after, make five frames.
    finger.Drag(harness, {100, 200}, {160, 230}, 3);
    std::vector<PointerFrame> expected = {
        {true, true, false, {100, 200}},  {false, true, false, {120, 210}},
        {false, true, false, {140, 220}}, {false, true, false, {160, 230}},
        {false, false, true, {160, 230}},
    };
    EXPECT_EQ(log.frames, expected);
    harness.Step();
    // The release edge lasts one frame, while the position stays where the finger left.
    EXPECT_EQ(log.frames.back(), (PointerFrame{false, false, false, {160, 230}}));
}

TEST_F(InputTest, PressAndReleaseWithinOneFrameAreSeenInTwoFrames) {
    finger.Press({10, 20});
    finger.MoveTo({30, 40});
    finger.Release();
    harness.Step(3);
    // The move joins the press's frame, so the press is seen at (30, 40) and never at (10, 20).
    // The release waits one frame.
    std::vector<PointerFrame> expected = {
        {true, true, false, {30, 40}},
        {false, false, true, {30, 40}},
        {false, false, false, {30, 40}},
    };
    EXPECT_EQ(log.frames, expected);
}

// Each press and each release needs a frame of its own here, so four events fill four frames and
// the fifth is idle.
TEST_F(InputTest, TwoTapsBetweenFramesAreTwoPresses) {
    finger.Press({1, 1});
    finger.Release();
    finger.Press({2, 2});
    finger.Release();
    harness.Step(5);
    std::vector<PointerFrame> expected = {
        {true, true, false, {1, 1}},  {false, false, true, {1, 1}},  {true, true, false, {2, 2}},
        {false, false, true, {2, 2}}, {false, false, false, {2, 2}},
    };
    EXPECT_EQ(log.frames, expected);
}

TEST_F(InputTest, EventsQueuedDuringAFrameApplyInTheNext) {
    harness.Step();
    finger.Press({5, 5});
    // The press is queued but no frame has begun since, so readers still see the old state.
    EXPECT_FALSE(Input::GetPointer());
    harness.Step();
    EXPECT_TRUE(Input::GetPointerDown());
}

TEST_F(InputTest, ReleaseWithoutPressAndSecondPressAreIgnored) {
    Input::QueuePointerUp({3, 3});
    harness.Step();
    // A release with nothing pressed gives no release edge, but it still moves the pointer.
    EXPECT_EQ(log.frames.back(), (PointerFrame{false, false, false, {3, 3}}));
    Input::QueuePointerDown({4, 4});
    harness.Step();
    Input::QueuePointerDown({5, 5});
    harness.Step();
    // A press while already pressed gives no second press edge; the pointer stays held and moves
    // to the new place.
    EXPECT_EQ(log.frames.back(), (PointerFrame{false, true, false, {5, 5}}));
}

TEST_F(InputTest, KeysHaveTheSameFrameEdgesAsThePointer) {
    Input::QueueKey(Key::Left, true);
    Input::QueueKey(Key::Left, false);
    Input::QueueKey(Key::Space, true);
    harness.Step();
    EXPECT_TRUE(Input::GetKeyDown(Key::Left));
    EXPECT_TRUE(Input::GetKey(Key::Left));
    // Space waits behind the Left release so that the order of events is kept.
    EXPECT_FALSE(Input::GetKey(Key::Space));
    harness.Step();
    EXPECT_TRUE(Input::GetKeyUp(Key::Left));
    EXPECT_FALSE(Input::GetKey(Key::Left));
    EXPECT_TRUE(Input::GetKeyDown(Key::Space));
    harness.Step();
    EXPECT_FALSE(Input::GetKeyDown(Key::Space));
    EXPECT_TRUE(Input::GetKey(Key::Space));
    // Asking for Key::Count is allowed and answers false.
    EXPECT_FALSE(Input::GetKey(Key::Count));
}

TEST_F(InputTest, TypedTextCollectsOneFrameAndThenClears) {
    Input::QueueText("ab");
    Input::QueueText("\xc3\xa9");
    harness.Step();
    // The pieces are joined in queue order, byte for byte, so the two bytes of a UTF-8 character
    // stay together.
    EXPECT_EQ(Input::TypedText(), "ab\xc3\xa9");
    harness.Step();
    EXPECT_EQ(Input::TypedText(), "");
}

TEST_F(InputTest, WheelTurnsBetweenFramesAddUpForOneFrame) {
    Input::QueueScroll(1.0f);
    Input::QueueScroll(0.5f);
    harness.Step();
    EXPECT_FLOAT_EQ(Input::ScrollDelta(), 1.5f);
    Input::QueueScroll(-2.0f);
    harness.Step();
    EXPECT_FLOAT_EQ(Input::ScrollDelta(), -2.0f) << "each frame starts from nothing";
    harness.Step();
    EXPECT_EQ(Input::ScrollDelta(), 0.0f);

    // A wheel turn queued behind a tap waits with the tap's release.
    finger.Press({5, 5});
    finger.Release();
    Input::QueueScroll(1.0f);
    harness.Step();
    // This frame stops at the tap's release, so the wheel turn behind it isn't seen until the
    // next.
    EXPECT_EQ(Input::ScrollDelta(), 0.0f);
    harness.Step();
    EXPECT_FLOAT_EQ(Input::ScrollDelta(), 1.0f);
}

// Added after the input system: what each update step of a frame saw.
class StepLog : public EngineSystem {
public:
    // Record adds one entry to each list, so entry i of all five describes the same step.
    std::vector<PointerFrame> pointer;
    std::vector<bool> keyDown;
    std::vector<bool> keyHeld;
    std::vector<std::string> typed;
    std::vector<float> scroll;
    // The first step of a frame comes through BeginFrame and later ones through BeginExtraStep;
    // both are needed to see every step.
    void BeginFrame() override { Record(); }
    void BeginExtraStep() override { Record(); }

private:
    void Record() {
        pointer.push_back({Input::GetPointerDown(), Input::GetPointer(), Input::GetPointerUp(),
                           Input::PointerPosition()});
        keyDown.push_back(Input::GetKeyDown(Key::Space));
        keyHeld.push_back(Input::GetKey(Key::Space));
        typed.push_back(Input::TypedText());
        scroll.push_back(Input::ScrollDelta());
    }
};

// A frame the clock splits into update steps reads its events once: a press, typing or a wheel
// turn acts in the first step only, while what is held and where the pointer is stay.
TEST_F(InputTest, TheLaterStepsOfASplitFrameSeeWhatIsHeldButNoNewPress) {
    StepLog steps;
    harness.GetEngine().AddSystem(steps);
    Time::SetMaxUpdateStep(1.0f / 60.0f);
    finger.Press({7, 8});
    Input::QueueKey(Key::Space, true);
    Input::QueueText("a");
    Input::QueueScroll(1.0f);
    // 0.05 s at 1/60 s a step makes the three steps expected below.
    harness.Step(1, 0.05);
    EXPECT_EQ(steps.pointer, (std::vector<PointerFrame>{{true, true, false, {7, 8}},
                                                        {false, true, false, {7, 8}},
                                                        {false, true, false, {7, 8}}}));
    EXPECT_EQ(steps.keyDown, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(steps.keyHeld, (std::vector<bool>{true, true, true}));
    EXPECT_EQ(steps.typed, (std::vector<std::string>{"a", "", ""}));
    EXPECT_EQ(steps.scroll, (std::vector<float>{1.0f, 0.0f, 0.0f}));
    // `steps` is a local that dies before the fixture's harness, so it is taken out while it still
    // exists.
    harness.GetEngine().RemoveSystem(steps);
}

TEST(InputSystemTest, ANewSystemStartsWithNothingPressedOrQueued) {
    // The queue can be filled without any input system, and this press must not reach the one
    // created next.
    Input::QueuePointerDown({1, 1});
    {
        Harness harness;
        InputSystem input;
        harness.GetEngine().AddSystem(input);
        harness.Step();
        EXPECT_FALSE(Input::GetPointer());
        // Leaves the pointer held when this system goes away, so that the second system would show
        // any state carried over.
        Input::QueuePointerDown({1, 1});
        harness.Step();
        EXPECT_TRUE(Input::GetPointer());
    }
    Harness harness;
    InputSystem input;
    harness.GetEngine().AddSystem(input);
    harness.Step();
    EXPECT_FALSE(Input::GetPointer());
}

}  // namespace
