#pragma once

namespace engine {

// How far in from each edge of the surface the system's own furniture reaches (a phone's
// notch, rounded corners, the gesture bar), in surface pixels. Nothing the player must see or
// press goes there.
struct SafeAreaInsets {
    float top = 0.0f;
    float bottom = 0.0f;
    float left = 0.0f;
    float right = 0.0f;
};

// The size of the drawing surface in pixels. The window backend sets it when the window is made
// or resized; headless runs keep a fixed portrait size.
class Screen {
public:
    static int Width();
    static int Height();
    // Physical pixels per logical pixel on high-DPI displays (1 elsewhere).
    static float PixelScale();
    static void SetSize(int width, int height, float pixelScale = 1.0f);

    // The safe area of the surface; all zero on a plain desktop window. Set by the window
    // backend from the platform (or from the desktop's --safe-area simulation).
    static const SafeAreaInsets& SafeArea();
    static void SetSafeArea(const SafeAreaInsets& insets);
};

}  // namespace engine
