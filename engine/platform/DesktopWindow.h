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
// context (vsync and 4x multisampling where the system offers them; the samples it takes on a
// software rasteriser are an option of their own), portrait by default,
// resizable and high-DPI aware. Before it opens it asks SDL for portrait orientations (for a
// build whose system honours them), for fingers and mouse as separate events (no emulation
// either way), and for the system's back key to come to the game as Key::Back instead of
// closing the app.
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
        // Samples a pixel for smooth edges (multisample anti-aliasing); 0 for none. Where the
        // display offers no multisampled context the window opens without it, and logs one line.
        int samples = 4;
        // Samples a pixel when the context turns out to be drawn by a software rasteriser (Mesa's
        // llvmpipe or softpipe): it works out every sample on the CPU, where 4x multisampling
        // about doubles the frame, while a phone's GPU resolves the samples on chip for little.
        // The window then opens again with these. Negative: as `samples`, whatever draws.
        int softwareSamples = -1;
    };

    // The window with its context current, or null. Why not is one line for the player: "there
    // is no display to open the window on (...)", "this display offers no OpenGL ES 3.0 context
    // (SDL's reason)"; it goes to `whyNot` when given, else to the log.
    static std::unique_ptr<DesktopWindow> Open(const Options& options,
                                               std::string* whyNot = nullptr);
    ~DesktopWindow() override;
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    void PumpEvents(double waitSeconds = 0.1) override;
    void SwapBuffers() override;
    // Focus lost, minimised, sent away by the system, or ended.
    bool InBackground() const override { return lifecycle_.InBackground(); }
    void EndSession() override { lifecycle_.Quit(); }

    // Destroys the GL context and makes a new one, as a phone does when the system took the
    // context while the app was away (there the window hears of it from SDL's device-reset
    // event and does the same). The renderer (Renderer::Current()) is told that every GPU
    // object it made is gone; it makes them again when it next draws. False, with a logged
    // line, when no new context could be made.
    bool RecreateContext();
    // The samples a pixel of the window's framebuffer has: 0 without multisampling.
    int Samples() const { return samples_; }

    void ToggleFullscreen();
    bool IsFullscreen() const { return fullscreen_; }

private:
    DesktopWindow() = default;
    bool CreateWindowAndContext(const Options& options, int samples, std::string& whyNot);
    void DestroyWindowAndContext();
    void ApplySwapInterval();
    void AdoptResetContext();
    void HandleEvent(const SDL_Event& event);
    void HandleAppEvent(const SDL_Event& event);
    void HandleFingerEvent(const SDL_Event& event);
    void HandleWindowEvent(const SDL_Event& event);
    void UpdateScreenSize();
    // Text input on or off as Input::TextInputWanted() says.
    void FollowTextInputWish();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    int samples_ = 0;
    bool vsync_ = true;
    bool fullscreen_ = false;
    float pixelScale_ = 1.0f;
    AppLifecycle lifecycle_;
    TouchPointer touch_;
    ScreenBox textInputField_;
};

}  // namespace engine
