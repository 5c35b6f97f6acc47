#include "engine/platform/DesktopWindow.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"

namespace engine {

namespace {

bool KeyOf(SDL_Scancode code, Key& key) {
    switch (code) {
        case SDL_SCANCODE_LEFT:
            key = Key::Left;
            return true;
        case SDL_SCANCODE_RIGHT:
            key = Key::Right;
            return true;
        case SDL_SCANCODE_UP:
            key = Key::Up;
            return true;
        case SDL_SCANCODE_DOWN:
            key = Key::Down;
            return true;
        case SDL_SCANCODE_SPACE:
            key = Key::Space;
            return true;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            key = Key::Enter;
            return true;
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK:
            key = Key::Back;
            return true;
        case SDL_SCANCODE_BACKSPACE:
            key = Key::Backspace;
            return true;
        case SDL_SCANCODE_F11:
            key = Key::F11;
            return true;
        default:
            return false;
    }
}

// Hints SDL reads when its video starts and the window opens.
void SetStartupHints() {
    // A phone holds the game upright, either way up; the desktop window stays resizable.
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait PortraitUpsideDown");
    // Fingers come as finger events only and the mouse as mouse events only, so that neither
    // is read twice: SDL would otherwise make up mouse events from touches and the reverse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // The system's back key is the game's back action (Key::Back), not "close the app".
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
}

// What the window's context is made with: OpenGL ES 3.0, double buffered, 24-bit depth, 8-bit
// colour, and `samples` samples a pixel (none at 0).
void SetContextAttributes(int samples) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 0 ? samples : 0);
}

// Without a display SDL falls back to a video driver that shows nothing (offscreen, dummy);
// such a driver is the display only when SDL_VIDEODRIVER asks for it by name.
bool OnlyAnInvisibleDisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || (SDL_strcmp(driver, "offscreen") != 0 && SDL_strcmp(driver, "dummy") != 0)) {
        return false;
    }
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    return !asked || !SDL_strstr(asked, driver);
}

// Whether the current context is drawn on the CPU: Mesa's llvmpipe and softpipe, its old
// swrast, and Google's SwiftShader.
bool DrawnInSoftware() {
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (!renderer) {
        return false;
    }
    for (const char* name : {"llvmpipe", "softpipe", "Software Rasterizer", "SwiftShader"}) {
        if (SDL_strstr(renderer, name)) {
            return true;
        }
    }
    return false;
}

// Every GPU object the renderer made went with the old context.
void ForgetGpuObjects() {
    if (Renderer* renderer = Renderer::Current()) {
        renderer->OnContextLost();
    }
}

}  // namespace

std::unique_ptr<DesktopWindow> DesktopWindow::Open(const Options& options, std::string* whyNot) {
    SetStartupHints();
    std::string reason;
    std::unique_ptr<DesktopWindow> window;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        reason = std::string("there is no display to open the window on (") + SDL_GetError() + ")";
    } else if (OnlyAnInvisibleDisplay()) {
        reason =
            std::string("there is no display to open the window on (SDL found none, only its ") +
            SDL_GetCurrentVideoDriver() + " driver)";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    } else {
        window.reset(new DesktopWindow());
        window->vsync_ = options.vsync;
        bool made = window->CreateWindowAndContext(options, options.samples, reason);
        if (!made && options.samples > 0) {
            const std::string multisampledReason = reason;
            made = window->CreateWindowAndContext(options, 0, reason);
            if (made) {
                LogInfo("no " + std::to_string(options.samples) +
                        "x multisampling on this display (" + multisampledReason +
                        "); drawing without it");
            }
        }
        if (made && options.softwareSamples >= 0 && window->samples_ > options.softwareSamples &&
            DrawnInSoftware()) {
            window->DestroyWindowAndContext();
            made = window->CreateWindowAndContext(options, options.softwareSamples, reason);
        }
        if (!made) {
            window.reset();
        }
    }
    if (!window) {
        if (whyNot) {
            *whyNot = reason;
        } else {
            LogError(reason);
        }
        return nullptr;
    }
    window->UpdateScreenSize();
    // SDL starts text input with the video on systems without an on-screen keyboard; it waits
    // for a text field here as it does on a phone.
    window->FollowTextInputWish();
    return window;
}

// A failed try leaves no window behind, so the next one starts afresh.
bool DesktopWindow::CreateWindowAndContext(const Options& options, int samples,
                                           std::string& whyNot) {
    SetContextAttributes(samples);
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, options.width, options.height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        whyNot = std::string("cannot open a window for OpenGL ES 3.0 on this display (") +
                 SDL_GetError() + ")";
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        whyNot =
            std::string("this display offers no OpenGL ES 3.0 context (") + SDL_GetError() + ")";
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    ApplySwapInterval();
    // What the display gave, which may be more samples than asked for.
    samples_ = 0;
    int buffers = 0;
    if (SDL_GL_GetAttribute(SDL_GL_MULTISAMPLEBUFFERS, &buffers) == 0 && buffers > 0) {
        SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &samples_);
    }
    return true;
}

void DesktopWindow::ApplySwapInterval() {
    if (vsync_) {
        // Adaptive vsync first, plain vsync where it is missing; neither is an error.
        if (SDL_GL_SetSwapInterval(-1) != 0) {
            SDL_GL_SetSwapInterval(1);
        }
    } else {
        SDL_GL_SetSwapInterval(0);
    }
}

bool DesktopWindow::RecreateContext() {
    SDL_GL_DeleteContext(context_);
    context_ = nullptr;
    ForgetGpuObjects();
    // The new context must fit the framebuffer the window was made with.
    SetContextAttributes(samples_);
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        LogError(std::string("cannot make a new OpenGL ES 3.0 context: ") + SDL_GetError());
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    ApplySwapInterval();
    return true;
}

// On a phone SDL finds the context gone when the app comes back, makes a new one itself, makes
// it current and sends this event before the next frame is drawn. The old context is not
// deleted: it went with the system's reset.
void DesktopWindow::AdoptResetContext() {
    context_ = SDL_GL_GetCurrentContext();
    ForgetGpuObjects();
}

DesktopWindow::~DesktopWindow() {
    DestroyWindowAndContext();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void DesktopWindow::DestroyWindowAndContext() {
    if (context_) {
        SDL_GL_DeleteContext(context_);
        context_ = nullptr;
    }
    if (window_) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
}

void DesktopWindow::PumpEvents(double waitSeconds) {
    FollowTextInputWish();
    SDL_Event event;
    if (InBackground() && SDL_WaitEventTimeout(&event, static_cast<int>(waitSeconds * 1000))) {
        HandleEvent(event);
    }
    while (SDL_PollEvent(&event)) {
        HandleEvent(event);
    }
}

void DesktopWindow::SwapBuffers() {
    SDL_GL_SwapWindow(window_);
}

void DesktopWindow::ToggleFullscreen() {
    fullscreen_ = !fullscreen_;
    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    UpdateScreenSize();
}

// Window points to Screen pixels: scaled to the drawable and flipped to y up.
void DesktopWindow::HandleEvent(const SDL_Event& event) {
    auto toScreen = [&](int x, int y) {
        return Vec2{static_cast<float>(x) * pixelScale_,
                    static_cast<float>(Screen::Height()) - static_cast<float>(y) * pixelScale_};
    };
    Key key{};
    switch (event.type) {
        case SDL_QUIT:
            lifecycle_.Quit();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
        case SDL_APP_WILLENTERFOREGROUND:
        case SDL_APP_DIDENTERFOREGROUND:
        case SDL_APP_LOWMEMORY:
        case SDL_APP_TERMINATING:
            HandleAppEvent(event);
            break;
        case SDL_WINDOWEVENT:
            HandleWindowEvent(event);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            HandleFingerEvent(event);
            break;
        // Mouse events SDL made up from a touch carry SDL_TOUCH_MOUSEID; the finger events
        // already steer.
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
                Input::QueuePointerDown(toScreen(event.button.x, event.button.y));
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
                Input::QueuePointerUp(toScreen(event.button.x, event.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID) {
                Input::QueuePointerMove(toScreen(event.motion.x, event.motion.y));
            }
            break;
        case SDL_MOUSEWHEEL:
            Input::QueueScroll(event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED
                                   ? -event.wheel.preciseY
                                   : event.wheel.preciseY);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (event.key.repeat || !KeyOf(event.key.keysym.scancode, key)) {
                break;
            }
            Input::QueueKey(key, event.type == SDL_KEYDOWN);
            if (key == Key::F11 && event.type == SDL_KEYDOWN) {
                ToggleFullscreen();
            }
            break;
        case SDL_TEXTINPUT:
            Input::QueueText(event.text.text);
            break;
        case SDL_RENDER_DEVICE_RESET:
            AdoptResetContext();
            break;
        default:
            break;
    }
}

// The system's word on the app's life. The pause begins as the app is about to leave (a phone
// may end a backgrounded app at any time after) and ends once it is back in front.
void DesktopWindow::HandleAppEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            lifecycle_.SetSentToBackground(true);
            break;
        case SDL_APP_WILLENTERFOREGROUND:
            // Still hidden until DIDENTERFOREGROUND; nothing to resume yet.
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            lifecycle_.SetSentToBackground(false);
            break;
        case SDL_APP_LOWMEMORY:
            lifecycle_.LowMemory();
            break;
        case SDL_APP_TERMINATING:
            lifecycle_.Terminating();
            break;
        default:
            break;
    }
}

// Finger positions come normalised to the window (0..1, y down); Screen pixels are drawable
// pixels with y up.
void DesktopWindow::HandleFingerEvent(const SDL_Event& event) {
    const TouchPointer::Finger finger{event.tfinger.touchId, event.tfinger.fingerId};
    const Vec2 position{event.tfinger.x * static_cast<float>(Screen::Width()),
                        (1.0f - event.tfinger.y) * static_cast<float>(Screen::Height())};
    switch (event.type) {
        case SDL_FINGERDOWN:
            touch_.FingerDown(finger, position);
            break;
        case SDL_FINGERMOTION:
            touch_.FingerMove(finger, position);
            break;
        case SDL_FINGERUP:
            touch_.FingerUp(finger, position);
            break;
        default:
            break;
    }
}

void DesktopWindow::HandleWindowEvent(const SDL_Event& event) {
    switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            UpdateScreenSize();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            lifecycle_.SetFocusLost(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            lifecycle_.SetFocusLost(false);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            lifecycle_.SetMinimised(true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            lifecycle_.SetMinimised(false);
            break;
        case SDL_WINDOWEVENT_CLOSE:
            lifecycle_.Quit();
            break;
        default:
            break;
    }
}

// SDL wants the field in window points, origin top-left.
void DesktopWindow::FollowTextInputWish() {
    if (!Input::TextInputWanted()) {
        if (SDL_IsTextInputActive()) {
            SDL_StopTextInput();
        }
        return;
    }
    const ScreenBox field = Input::TextInputField();
    if (!SDL_IsTextInputActive() || !(field == textInputField_)) {
        textInputField_ = field;
        SDL_Rect rect{
            static_cast<int>(field.min.x / pixelScale_),
            static_cast<int>((static_cast<float>(Screen::Height()) - field.max.y) / pixelScale_),
            static_cast<int>((field.max.x - field.min.x) / pixelScale_),
            static_cast<int>((field.max.y - field.min.y) / pixelScale_)};
        SDL_SetTextInputRect(&rect);
    }
    if (!SDL_IsTextInputActive()) {
        SDL_StartTextInput();
    }
}

void DesktopWindow::UpdateScreenSize() {
    int width = 0;
    int height = 0;
    int drawableWidth = 0;
    int drawableHeight = 0;
    SDL_GetWindowSize(window_, &width, &height);
    SDL_GL_GetDrawableSize(window_, &drawableWidth, &drawableHeight);
    pixelScale_ = width > 0 ? static_cast<float>(drawableWidth) / width : 1.0f;
    Screen::SetSize(drawableWidth, drawableHeight, pixelScale_);
}

}  // namespace engine
