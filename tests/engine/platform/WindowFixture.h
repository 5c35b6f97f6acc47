#pragma once

// The real desktop window on a private Xvfb display with Mesa's software renderer, and an
// engine for it; tests push events through SDL's own queue.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/platform/DesktopWindow.h"
#include "tests/engine/platform/XvfbDisplay.h"

// Keeps every OnApplicationPause it receives.
class PauseRecorder : public engine::Component {
public:
    std::vector<bool> calls;

protected:
    void OnApplicationPause(bool paused) override { calls.push_back(paused); }
};

class DesktopWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!XvfbDisplay::Installed()) {
            GTEST_SKIP() << "Xvfb is not installed (scripts/install-deps installs it)";
        }
        display_ = std::make_unique<XvfbDisplay>();
        ASSERT_TRUE(display_->Available()) << "Xvfb did not start";
        display_->UseForThisProcess();
        Reopen();
    }

    void TearDown() override {
        Close();
        display_.reset();
    }

    // A new engine and a new window, as the program starts.
    void Reopen() {
        Close();
        engine_ = std::make_unique<engine::Engine>();
        window_ = engine::DesktopWindow::Open(WindowOptions());
        ASSERT_NE(window_, nullptr);
        // The display's own events for the new window (focus, the pointer entering) come first,
        // so the events the tests push are the last word.
        for (int i = 0; i < 3; ++i) {
            SDL_Delay(50);
            window_->PumpEvents(0.0);
        }
    }

    // The program's window, with the samples a pixel that TARNWICK_TEST_WINDOW_SAMPLES names
    // when it is set: the aarch64 check runs these tests under qemu, where Mesa's software
    // renderer crashes when it draws multisampled (an emulator fault: the same Mesa on the
    // machine's own processor draws them, and the multisampling test checks it there).
    static engine::DesktopWindow::Options WindowOptions() {
        engine::DesktopWindow::Options options;
        if (const char* samples = std::getenv("TARNWICK_TEST_WINDOW_SAMPLES")) {
            options.samples = std::atoi(samples);
        }
        return options;
    }

    void Close() {
        if (engine_) {
            engine_->Scenes().UnloadAll();
        }
        window_.reset();
        engine_.reset();
    }

    void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1); }

    static SDL_Event WindowEvent(Uint8 kind) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = kind;
        return event;
    }

    static SDL_Event EventOfType(Uint32 type) {
        SDL_Event event{};
        event.type = type;
        return event;
    }

    std::unique_ptr<XvfbDisplay> display_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::DesktopWindow> window_;
};
