#pragma once

#include <memory>
#include <string>

struct SDL_Window;
union SDL_Event;

namespace engine {

// The desktop program's window: an SDL window with an OpenGL ES 3.0 context (vsync and 4x
// multisampling where the system offers them), portrait by default, resizable and high-DPI
// aware.
//
// Each PumpEvents hands the system's events to the engine:
//   - mouse buttons and motion to Input's pointer queue, in Screen pixels (origin bottom-left,
//     y up; SDL turns touches into these too), keys of the Key enum and typed text to Input;
//   - resizes to Screen::SetSize (drawable pixels, with the pixel scale);
//   - losing focus or being minimised to Engine::SetApplicationPaused(true), coming back to
//     SetApplicationPaused(false);
//   - closing the window to Engine::Quit;
//   - F11 toggles fullscreen.
class DesktopWindow {
public:
    struct Options {
        int width = 540;
        int height = 960;
        std::string title = "Tarnwick";
        bool vsync = true;
        // Samples a pixel for smooth edges (multisample anti-aliasing); 0 for none. Where the
        // display offers no multisampled context the window opens without it, and logs one line.
        int samples = 4;
    };

    // The window with its context current, or null. Why not is one line for the player: "there
    // is no display to open the window on (...)", "this display offers no OpenGL ES 3.0 context
    // (SDL's reason)"; it goes to `whyNot` when given, else to the log.
    static std::unique_ptr<DesktopWindow> Open(const Options& options,
                                               std::string* whyNot = nullptr);
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // Handles every event waiting. While the app is in the background this waits (up to
    // `waitSeconds`) for an event instead of returning at once, so a hidden game costs nothing.
    void PumpEvents(double waitSeconds = 0.1);
    // Shows the frame drawn into the back buffer.
    void SwapBuffers();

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
    // Focus lost or minimised.
    bool InBackground() const { return background_; }

private:
    DesktopWindow() = default;
    bool CreateWindowAndContext(const Options& options, int samples, std::string& whyNot);
    void ApplySwapInterval();
    void AdoptResetContext();
    void HandleEvent(const SDL_Event& event);
    void HandleWindowEvent(const SDL_Event& event);
    void UpdateScreenSize();
    void SetBackground(bool background);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    int samples_ = 0;
    bool vsync_ = true;
    bool fullscreen_ = false;
    bool background_ = false;
    bool focusLost_ = false;
    bool minimised_ = false;
    float pixelScale_ = 1.0f;
};

}  // namespace engine
