#pragma once

namespace engine {

// The size of the drawing surface in pixels. The window backend sets it when the window is made
// or resized; headless runs keep a fixed portrait size.
class Screen {
public:
    static int Width();
    static int Height();
    // Physical pixels per logical pixel on high-DPI displays (1 elsewhere).
    static float PixelScale();
    static void SetSize(int width, int height, float pixelScale = 1.0f);
};

}  // namespace engine
