#pragma once

#include <memory>
#include <string>

#include "engine/input/Input.h"
#include "engine/input/TouchPointer.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/platform/AppWindow.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

// The desktop program's window (the desktop's AppWindow): an SDL window with an OpenGL ES 3.0
// context (vsync where the system offers it), portrait by default, resizable and high-DPI aware.
// Before it opens it asks SDL for portrait orientations (for a build whose system honours
// them), for fingers and mouse as separate events (no emulation either way), and for the
// system's back key to come to the game as Key::Back instead of closing the app.
//
// Each PumpEvents hands the system's events to the engine:
//   - mouse buttons and motion to Input's pointer queue, in Screen pixels (origin bottom-left,
//     y up), except the mouse events SDL makes up from touches;
//   - fingers to a TouchPointer (the first finger down is the pointer), in the same pixels;
//   - keys of the Key enum and typed text to Input; F11 toggles fullscreen;
//   - resizes to Screen::SetSize (drawable pixels, with the pixel scale);
//   - losing focus, being minimised, the system's background and foreground, low memory,
//     terminating, and closing the window to an AppLifecycle: losing focus or minimising
//     pauses the app, coming back resumes it; closing takes the background step, then quits.
// It also turns text input on while Input::TextInputWanted() (with the field's rectangle as
// the place to keep clear) and off otherwise, at the start of each PumpEvents.
class DesktopWindow : public AppWindow {
public:
    struct Options {
        int width = 540;
        int height = 960;
        std::string title = "Tarnwick";
        bool vsync = true;
    };

    // The window with its context current, or null (with one logged line naming the reason).
    static std::unique_ptr<DesktopWindow> Open(const Options& options);
    ~DesktopWindow() override;
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    void PumpEvents(double waitSeconds = 0.1) override;
    void SwapBuffers() override;
    // Focus lost, minimised, sent away by the system, or ended.
    bool InBackground() const override { return lifecycle_.InBackground(); }
    void EndSession() override { lifecycle_.Quit(); }

    void ToggleFullscreen();
    bool IsFullscreen() const { return fullscreen_; }

private:
    DesktopWindow() = default;
    void HandleEvent(const SDL_Event& event);
    void HandleAppEvent(const SDL_Event& event);
    void HandleFingerEvent(const SDL_Event& event);
    void HandleWindowEvent(const SDL_Event& event);
    void UpdateScreenSize();
    // Text input on or off as Input::TextInputWanted() says.
    void FollowTextInputWish();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool fullscreen_ = false;
    float pixelScale_ = 1.0f;
    AppLifecycle lifecycle_;
    TouchPointer touch_;
    ScreenBox textInputField_;
};

}  // namespace engine
