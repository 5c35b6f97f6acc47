/*
 * Holds the surface's size, pixel scale and safe area in one record shared by the whole program;
 * before a setter runs it reads 540 x 960 at scale 1.
 */
#include "engine/render/Screen.h"

namespace engine {

namespace {

struct ScreenSize {
    int width = 540;
    int height = 960;
    float pixelScale = 1.0f;
    SafeAreaInsets safeArea;
};

ScreenSize& Current() {
    static ScreenSize size;
    return size;
}

}  // namespace

int Screen::Width() {
    return Current().width;
}
int Screen::Height() {
    return Current().height;
}
float Screen::PixelScale() {
    return Current().pixelScale;
}

// Leaves the safe area as it was; new insets need their own SetSafeArea call.
void Screen::SetSize(int width, int height, float pixelScale) {
    ScreenSize& size = Current();
    size.width = width;
    size.height = height;
    size.pixelScale = pixelScale;
}

const SafeAreaInsets& Screen::SafeArea() {
    return Current().safeArea;
}

void Screen::SetSafeArea(const SafeAreaInsets& insets) {
    Current().safeArea = insets;
}

}  // namespace engine
