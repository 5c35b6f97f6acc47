// The desktop window's lifecycle, touch and text input, through SDL's own event queue into the
// real window on a private Xvfb display.

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/FrameLoop.h"
#include "engine/render/Screen.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/MemoryStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/platform/WindowFixture.h"
#include "tests/support/LogCapture.h"

using namespace engine;

namespace {

// Writes to the store on its way to the background, as the game saves its progress there.
class SavesOnPause : public Component {
protected:
    void OnApplicationPause(bool paused) override {
        if (paused) {
            KeyValueStore::Current().SetInt("saved on pause", 1);
        }
    }
};

class CountsLowMemory : public EngineSystem {
public:
    int calls = 0;
    void OnLowMemory() override { ++calls; }
};

// Has work that must finish before the program ends for a number of frames.
class FinishingWork : public EngineSystem {
public:
    int framesLeft = 0;
    void EndFrame() override { framesLeft -= framesLeft > 0 ? 1 : 0; }
    bool FinishingBeforeQuit() const override { return framesLeft > 0; }
};

// Asks the engine to quit in its first Update, as the game's own quit does.
class QuitsInUpdate : public Component {
protected:
    void Update() override { Engine::Get().Quit(); }
};

// Loads another scene in its first Update, as the game does when a level ends.
class LoadsNextScene : public Component {
protected:
    void Update() override {
        if (!asked_) {
            asked_ = true;
            Engine::Get().Scenes().LoadScene("Next");
        }
    }

private:
    bool asked_ = false;
};

// Memory the heap has freed but still holds, as a frame's working memory is once the frame is
// drawn: blocks of 64 KiB (the size Mesa's software renderer bins a frame's triangles in),
// each page written so it is resident, all freed but the last, which holds the end of the heap
// so the heap cannot shrink from there by itself.
class FreedBlocks {
public:
    static constexpr std::size_t kBlockSize = 64 * 1024;
    static constexpr int kBlocks = 256;  // 16 MiB

    FreedBlocks() {
        std::vector<void*> blocks;
        for (int i = 0; i < kBlocks; ++i) {
            auto* block = static_cast<volatile char*>(std::malloc(kBlockSize));
            for (std::size_t at = 0; at < kBlockSize; at += 4096) {
                block[at] = 1;
            }
            blocks.push_back(const_cast<char*>(block));
        }
        pin_ = blocks.back();
        blocks.pop_back();
        for (void* block : blocks) {
            std::free(block);
        }
    }
    ~FreedBlocks() { std::free(pin_); }
    FreedBlocks(const FreedBlocks&) = delete;
    FreedBlocks& operator=(const FreedBlocks&) = delete;

private:
    void* pin_ = nullptr;
};

long ResidentKiB() {
    long pages = 0;
    long resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) {
            resident = 0;
        }
        std::fclose(statm);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

class AppLifecycleTest : public DesktopWindowTest {
protected:
    void SetUp() override {
        DesktopWindowTest::SetUp();
        KeyValueStore::SetCurrent(&store_);
    }
    void TearDown() override {
        DesktopWindowTest::TearDown();
        KeyValueStore::SetCurrent(nullptr);
    }

    MemoryStore store_;
};

// Each step is one event and whether the app is paused after it.
struct LifecycleStep {
    SDL_Event event;
    bool paused;
};

struct LifecycleCase {
    const char* name;
    std::vector<LifecycleStep> steps;
    std::vector<bool> pauseCalls;
    bool quits;
};

TEST_F(AppLifecycleTest, EachRealChangePausesOrResumesOnceAndEndingTakesTheBackgroundStep) {
    const SDL_Event focusLost = WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    const SDL_Event focusGained = WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    const SDL_Event willLeave = EventOfType(SDL_APP_WILLENTERBACKGROUND);
    const SDL_Event didLeave = EventOfType(SDL_APP_DIDENTERBACKGROUND);
    const SDL_Event willReturn = EventOfType(SDL_APP_WILLENTERFOREGROUND);
    const SDL_Event didReturn = EventOfType(SDL_APP_DIDENTERFOREGROUND);
    const std::vector<LifecycleCase> cases = {
        {"focus loss, then the system's background: one pause",
         {{focusLost, true},
          {willLeave, true},
          {didLeave, true},
          {willReturn, true},
          {didReturn, true},  // the window still has no focus
          {focusGained, false}},
         {true, false},
         false},
        {"the system's background and back",
         {{willLeave, true}, {didLeave, true}, {willReturn, true}, {didReturn, false}},
         {true, false},
         false},
        {"minimised while unfocused",
         {{WindowEvent(SDL_WINDOWEVENT_MINIMIZED), true},
          {focusLost, true},
          {WindowEvent(SDL_WINDOWEVENT_RESTORED), true},
          {focusGained, false}},
         {true, false},
         false},
        {"closing the window, and nothing resumes after",
         {{WindowEvent(SDL_WINDOWEVENT_CLOSE), true}, {focusGained, true}},
         {true},
         true},
        {"quitting after a focus loss pauses once",
         {{focusLost, true}, {EventOfType(SDL_QUIT), true}, {focusGained, true}},
         {true},
         true},
        {"the system ends the app", {{EventOfType(SDL_APP_TERMINATING), true}}, {true}, true},
        {"low memory pauses nothing", {{EventOfType(SDL_APP_LOWMEMORY), false}}, {}, false},
    };
    for (const LifecycleCase& c : cases) {
        SCOPED_TRACE(c.name);
        Reopen();
        GameObject& object = CreateGameObject("Listener");
        auto& recorder = object.AddComponent<PauseRecorder>();
        object.AddComponent<SavesOnPause>();
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            Push(c.steps[i].event);
            window_->PumpEvents(0.0);
            EXPECT_EQ(engine_->ApplicationPaused(), c.steps[i].paused) << "after step " << i;
            EXPECT_EQ(window_->InBackground(), c.steps[i].paused) << "after step " << i;
        }
        EXPECT_EQ(recorder.calls, c.pauseCalls);
        EXPECT_EQ(engine_->QuitRequested(), c.quits);
        EXPECT_FALSE(store_.HasUnflushedWrites()) << "what was saved on the pause is flushed";
    }
}

TEST_F(AppLifecycleTest, TerminatingFlushesWritesMadeInTheBackground) {
    Push(EventOfType(SDL_APP_WILLENTERBACKGROUND));
    window_->PumpEvents(0.0);
    store_.SetInt("written in the background", 1);
    Push(EventOfType(SDL_APP_TERMINATING));
    window_->PumpEvents(0.0);
    EXPECT_FALSE(store_.HasUnflushedWrites());
    EXPECT_TRUE(engine_->QuitRequested());
}

TEST_F(AppLifecycleTest, LowMemoryIsLoggedAndReachesEverySystem) {
    CountsLowMemory first;
    CountsLowMemory second;
    engine_->AddSystem(first);
    engine_->AddSystem(second);
    LogCapture log;
    Push(EventOfType(SDL_APP_LOWMEMORY));
    window_->PumpEvents(0.0);
    engine_->RemoveSystem(first);
    engine_->RemoveSystem(second);
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(second.calls, 1);
    ASSERT_EQ(log.Texts(LogLevel::Warning).size(), 1u);
    EXPECT_NE(log.lines[0].text.find("short of memory"), std::string::npos) << log.lines[0].text;
}

// However the main loop ends, the window takes the background step before it returns, while
// the scenes are still there.
TEST_F(AppLifecycleTest, TheMainLoopEndsWithTheBackgroundStep) {
    struct LoopCase {
        const char* name;
        bool gameQuits;
        int maxFrames;
        int framesRun;
    };
    for (const LoopCase& c : {LoopCase{"the frames ran out", false, 3, 3},
                              LoopCase{"the game quit in its first frame", true, -1, 1}}) {
        SCOPED_TRACE(c.name);
        Reopen();
        GameObject& object = CreateGameObject("Listener");
        auto& recorder = object.AddComponent<PauseRecorder>();
        if (c.gameQuits) {
            object.AddComponent<QuitsInUpdate>();
        }
        EXPECT_EQ(FrameLoop::Run(*engine_, *window_, c.maxFrames), c.framesRun);
        EXPECT_EQ(recorder.calls, (std::vector<bool>{true}));
        EXPECT_TRUE(engine_->ApplicationPaused());
    }
}

// Closing the window sends the app to the background, where no frames run; work that must
// finish before the end (a post already sent) still gets its frames, then the loop ends.
TEST_F(AppLifecycleTest, ClosingTheWindowLeavesFramesForWorkThatMustFinishFirst) {
    FinishingWork work;
    work.framesLeft = 5;
    engine_->AddSystem(work);
    Push(WindowEvent(SDL_WINDOWEVENT_CLOSE));
    const int frames = FrameLoop::Run(*engine_, *window_);
    engine_->RemoveSystem(work);
    EXPECT_EQ(frames, 5);
    EXPECT_EQ(work.framesLeft, 0);
    EXPECT_TRUE(engine_->QuitRequested());
}

// The heap's free pages go back to the system after a frame that replaced the scene, so a long
// run does not keep the busiest frame's working memory for good; the frames in between leave
// them with the program (but for one every ten seconds of play), which would only fault them
// in again in the next frame.
TEST_F(AppLifecycleTest, FreedHeapPagesGoBackAfterAFrameThatReplacedTheScene) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__) || !defined(__GLIBC__)
    GTEST_SKIP() << "glibc's own heap only (a sanitizer brings its own allocator)";
#endif
    struct TrimCase {
        const char* name;
        bool loadsScene;
        bool returned;
    };
    constexpr long kFreedKiB = FreedBlocks::kBlocks * FreedBlocks::kBlockSize / 1024;
    for (const TrimCase& c : {TrimCase{"a frame that loads another scene", true, true},
                              TrimCase{"frames in the same scene", false, false}}) {
        SCOPED_TRACE(c.name);
        Reopen();
        engine_->Scenes().Register("Next", [] {});
        GameObject& object = CreateGameObject("Loader");
        if (c.loadsScene) {
            object.AddComponent<LoadsNextScene>();
        }
        FreedBlocks freed;
        const long before = ResidentKiB();
        FrameLoop::Run(*engine_, *window_, 2);
        const long drop = before - ResidentKiB();
        if (c.returned) {
            EXPECT_GT(drop, kFreedKiB * 3 / 4);
        } else {
            EXPECT_LT(drop, kFreedKiB / 4);
        }
    }
}

TEST_F(AppLifecycleTest, OpensWithThePhoneHintsAndStaysResizable) {
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_ORIENTATIONS), "Portrait PortraitUpsideDown");
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_TOUCH_MOUSE_EVENTS), "0");
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_MOUSE_TOUCH_EVENTS), "0");
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON), "1");
    EXPECT_TRUE(SDL_GetWindowFlags(SDL_GL_GetCurrentWindow()) & SDL_WINDOW_RESIZABLE);
}

SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = 1;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

// A mouse event SDL makes up from a touch.
SDL_Event EmulatedMouse(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
        event.motion.which = SDL_TOUCH_MOUSEID;
        event.motion.x = x;
        event.motion.y = y;
    } else {
        event.button.which = SDL_TOUCH_MOUSEID;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = x;
        event.button.y = y;
    }
    return event;
}

// The events pushed before a frame, and what Input reports in it.
struct TouchStep {
    std::vector<SDL_Event> events;
    bool down;
    bool held;
    bool up;
    Vec2 position;
};

struct TouchCase {
    const char* name;
    std::vector<TouchStep> steps;
};

// The window is 540 x 960 Screen pixels: finger (0.5, 0.5) is (270, 480), (0.25, 0.75) is
// (135, 240), (0.75, 0.25) is (405, 720) and (0.1, 0.1) is (54, 864).
TEST_F(AppLifecycleTest, TheFirstFingerIsThePointer) {
    const std::vector<TouchCase> cases = {
        {"a tap shorter than a frame",
         {{{Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), Finger(SDL_FINGERUP, 1, 0.5f, 0.5f)},
           true,
           true,
           false,
           {270, 480}},
          {{}, false, false, true, {270, 480}}}},
        {"a drag",
         {{{Finger(SDL_FINGERDOWN, 1, 0.25f, 0.75f)}, true, true, false, {135, 240}},
          {{Finger(SDL_FINGERMOTION, 1, 0.75f, 0.25f)}, false, true, false, {405, 720}},
          {{Finger(SDL_FINGERUP, 1, 0.75f, 0.25f)}, false, false, true, {405, 720}}}},
        {"a second finger during a drag is ignored",
         {{{Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f)}, true, true, false, {270, 480}},
          {{Finger(SDL_FINGERDOWN, 2, 0.1f, 0.1f), Finger(SDL_FINGERMOTION, 2, 0.25f, 0.75f)},
           false,
           true,
           false,
           {270, 480}},
          {{Finger(SDL_FINGERUP, 2, 0.25f, 0.75f)}, false, true, false, {270, 480}},
          {{Finger(SDL_FINGERMOTION, 1, 0.75f, 0.25f)}, false, true, false, {405, 720}},
          {{Finger(SDL_FINGERUP, 1, 0.75f, 0.25f)}, false, false, true, {405, 720}}}},
        {"the first finger lifts while the second is down",
         {{{Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f)}, true, true, false, {270, 480}},
          {{Finger(SDL_FINGERDOWN, 2, 0.1f, 0.1f)}, false, true, false, {270, 480}},
          {{Finger(SDL_FINGERUP, 1, 0.75f, 0.25f)}, false, false, true, {405, 720}},
          // The second finger never steers, even now that the first has gone.
          {{Finger(SDL_FINGERMOTION, 2, 0.25f, 0.75f)}, false, false, false, {405, 720}},
          {{Finger(SDL_FINGERUP, 2, 0.25f, 0.75f)}, false, false, false, {405, 720}},
          // The next finger down does.
          {{Finger(SDL_FINGERDOWN, 3, 0.1f, 0.1f)}, true, true, false, {54, 864}},
          {{Finger(SDL_FINGERUP, 3, 0.1f, 0.1f)}, false, false, true, {54, 864}}}},
        {"the mouse events SDL makes up from a touch are ignored",
         {{{Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), EmulatedMouse(SDL_MOUSEBUTTONDOWN, 10, 10),
            EmulatedMouse(SDL_MOUSEMOTION, 20, 20)},
           true,
           true,
           false,
           {270, 480}},
          {{EmulatedMouse(SDL_MOUSEBUTTONUP, 20, 20)}, false, true, false, {270, 480}},
          {{Finger(SDL_FINGERUP, 1, 0.5f, 0.5f)}, false, false, true, {270, 480}},
          {{EmulatedMouse(SDL_MOUSEBUTTONDOWN, 30, 30)}, false, false, false, {270, 480}}}},
    };
    for (const TouchCase& c : cases) {
        SCOPED_TRACE(c.name);
        InputSystem input;
        engine_->AddSystem(input);
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            const TouchStep& step = c.steps[i];
            for (const SDL_Event& event : step.events) {
                Push(event);
            }
            window_->PumpEvents(0.0);
            engine_->RunFrame(1.0 / 60);
            EXPECT_EQ(Input::GetPointerDown(), step.down) << "step " << i;
            EXPECT_EQ(Input::GetPointer(), step.held) << "step " << i;
            EXPECT_EQ(Input::GetPointerUp(), step.up) << "step " << i;
            EXPECT_EQ(Input::PointerPosition(), step.position) << "step " << i;
        }
        engine_->RemoveSystem(input);
    }
}

// The field fills a fifth of the 1080 x 1920 reference canvas's width at its centre: 300 x 60
// Screen pixels round (270, 480) in the 540 x 960 window.
TEST_F(AppLifecycleTest, TextInputIsOnOnlyWhileATextFieldHasFocus) {
    InputSystem input;
    UiSystem ui;
    engine_->AddSystem(input);
    engine_->AddSystem(ui);
    GameObject& canvas = CreateGameObject("Canvas");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();
    GameObject& fieldObject = CreateGameObject("Name", &canvas.transform());
    fieldObject.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {0, 0}, {600, 120});
    fieldObject.AddComponent<UiImage>();  // what a press lands on
    auto& field = fieldObject.AddComponent<InputField>();
    auto frame = [&](std::vector<SDL_Event> events) {
        for (const SDL_Event& event : events) {
            Push(event);
        }
        window_->PumpEvents(0.0);
        engine_->RunFrame(1.0 / 60);
        // The window follows the frame's wish when it next handles events.
        window_->PumpEvents(0.0);
    };
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.x = 270;
    press.button.y = 480;
    SDL_Event release = press;
    release.type = SDL_MOUSEBUTTONUP;
    SDL_Event enter{};
    enter.type = SDL_KEYDOWN;
    enter.key.keysym.scancode = SDL_SCANCODE_RETURN;

    frame({});
    EXPECT_FALSE(SDL_IsTextInputActive()) << "no keyboard before a field has focus";
    frame({press, release});
    ASSERT_TRUE(field.IsFocused());
    EXPECT_TRUE(SDL_IsTextInputActive());
    EXPECT_TRUE(Input::TextInputWanted());
    EXPECT_EQ(Input::TextInputField(), (ScreenBox{{120, 450}, {420, 510}}));
    frame({});
    EXPECT_TRUE(SDL_IsTextInputActive()) << "on for as long as the field has focus";
    frame({enter});
    EXPECT_FALSE(field.IsFocused());
    EXPECT_FALSE(SDL_IsTextInputActive());
    frame({press, release});
    EXPECT_TRUE(SDL_IsTextInputActive());
    fieldObject.SetActive(false);
    frame({});
    EXPECT_FALSE(SDL_IsTextInputActive()) << "a field that goes away takes text input with it";
    engine_->Scenes().UnloadAll();
    engine_->RemoveSystem(ui);
    engine_->RemoveSystem(input);
}

}  // namespace
