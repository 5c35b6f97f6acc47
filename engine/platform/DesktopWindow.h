#pragma once

#include <memory>
#include <string>

struct SDL_Window;
union SDL_Event;

namespace engine {

// The desktop program's window: an SDL window with an OpenGL ES 3.0 context (vsync where the
// system offers it), portrait by default, resizable and high-DPI aware.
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
    };

    // The window with its context current, or null (with one logged line naming the reason).
    static std::unique_ptr<DesktopWindow> Open(const Options& options);
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // Handles every event waiting. While the app is in the background this waits (up to
    // `waitSeconds`) for an event instead of returning at once, so a hidden game costs nothing.
    void PumpEvents(double waitSeconds = 0.1);
    // Shows the frame drawn into the back buffer.
    void SwapBuffers();

    void ToggleFullscreen();
    bool IsFullscreen() const { return fullscreen_; }
    // Focus lost or minimised.
    bool InBackground() const { return background_; }

private:
    DesktopWindow() = default;
    void HandleEvent(const SDL_Event& event);
    void HandleWindowEvent(const SDL_Event& event);
    void UpdateScreenSize();
    void SetBackground(bool background);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool fullscreen_ = false;
    bool background_ = false;
    bool focusLost_ = false;
    bool minimised_ = false;
    float pixelScale_ = 1.0f;
};

}  // namespace engine
