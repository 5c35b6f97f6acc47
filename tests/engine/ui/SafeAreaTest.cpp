// The surface's safe area on a screen canvas: the scale that fits the reference area inside it,
// the canvas that still covers the whole surface, and a rectangle that fits itself to it.

#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/ui/UiFixture.h"

namespace uitest {
namespace {

class SafeAreaTest : public UiTest {
protected:
    ~SafeAreaTest() override { Screen::SetSafeArea({}); }

    static void ExpectRect(const UiRect& rect, const UiRect& expected, const char* name) {
        constexpr float kTolerance = 0.01f;
        EXPECT_NEAR(rect.Min().x, expected.Min().x, kTolerance) << name;
        EXPECT_NEAR(rect.Min().y, expected.Min().y, kTolerance) << name;
        EXPECT_NEAR(rect.Max().x, expected.Max().x, kTolerance) << name;
        EXPECT_NEAR(rect.Max().y, expected.Max().y, kTolerance) << name;
    }
};

struct InsetCase {
    const char* name;
    int width, height;
    SafeAreaInsets insets;  // top, bottom, left, right
    UiRect safe;            // the safe rectangle in pixels, origin bottom-left
    float scale;            // pixels per canvas unit
};

const InsetCase kInsetCases[] = {
    {"no insets", 540, 960, {}, {{0, 0}, {540, 960}}, 0.5f},
    {"a notch and a gesture bar", 540, 960, {60, 40, 0, 0}, {{0, 40}, {540, 860}}, 860.0f / 1920},
    {"a landscape cut-out on the left",
     1920,
     1080,
     {0, 0, 120, 0},
     {{120, 0}, {1800, 1080}},
     0.5625f},
    {"side insets on a tall phone",
     1080,
     2400,
     {100, 50, 30, 30},
     {{30, 50}, {1020, 2250}},
     1020.0f / 1080},
    {"insets larger than the surface keep a pixel",
     100,
     100,
     {80, 80, 0, 0},
     {{0, 80}, {100, 1}},
     1.0f / 1920},
    {"negative insets count as none", 540, 960, {-5, -5, -5, -5}, {{0, 0}, {540, 960}}, 0.5f},
};

TEST_F(SafeAreaTest, TheReferenceAreaFitsInsideTheSafeAreaAndTheCanvasCoversTheSurface) {
    for (const InsetCase& c : kInsetCases) {
        Screen::SetSize(c.width, c.height);
        Screen::SetSafeArea(c.insets);
        ExpectRect(Canvas::SafeScreenRect(), c.safe, c.name);
        EXPECT_NEAR(Canvas::ScreenScaleFactor(), c.scale, 1e-5f) << c.name;

        GameObject& canvas = MakeCanvas(c.name);
        RectTransform& whole = MakeElement(canvas, "whole", {0.5f, 0.5f}, {0, 0}, {0, 0});
        whole.Stretch();
        ExpectRect(whole.ScreenRect(),
                   {{0, 0}, {static_cast<float>(c.width), static_cast<float>(c.height)}}, c.name);

        RectTransform& safe = MakeElement(canvas, "safe", {0.5f, 0.5f}, {300, 300}, {10, 10});
        safe.SetFitsSafeArea(true);
        ExpectRect(safe.ScreenRect(), c.safe, c.name);
        // A reference-sized group centred in it stays inside it.
        if (c.safe.size.y > 1) {
            const UiRect group = MakeElement(safe.gameObject(), "group", {0.5f, 0.5f}, {0, 0},
                                             {Canvas::kReferenceWidth, Canvas::kReferenceHeight})
                                     .ScreenRect();
            EXPECT_GE(group.Min().x, c.safe.Min().x - 0.01f) << c.name;
            EXPECT_GE(group.Min().y, c.safe.Min().y - 0.01f) << c.name;
            EXPECT_LE(group.Max().x, c.safe.Max().x + 0.01f) << c.name;
            EXPECT_LE(group.Max().y, c.safe.Max().y + 0.01f) << c.name;
        }
        DestroyImmediate(canvas);
    }
}

// The safe rectangle is the surface's, wherever the parent lies; the element's own pivot,
// scale and the children anchored in it follow as for any rectangle.
TEST_F(SafeAreaTest, AFittedRectangleIsTheSafeAreaSeenFromItsParent) {
    Screen::SetSafeArea({60, 40, 20, 0});
    GameObject& canvas = MakeCanvas();
    RectTransform& offset = MakeElement(canvas, "offset parent", {0, 0}, {100, 100}, {200, 200});
    RectTransform& safe = MakeElement(offset.gameObject(), "safe", {0, 0}, {0, 0}, {0, 0});
    safe.SetFitsSafeArea(true);
    const UiRect expected{{20, 40}, {520, 860}};
    ExpectRect(safe.ScreenRect(), expected, "under an offset parent");

    RectTransform& corner = MakeElement(safe.gameObject(), "corner", {1, 1}, {0, 0}, {100, 50});
    corner.SetPivot({1, 1});
    const float s = Canvas::ScreenScaleFactor();
    ExpectRect(corner.ScreenRect(), {{540 - 100 * s, 900 - 50 * s}, {100 * s, 50 * s}},
               "a child in its top-right corner");

    safe.SetLocalScale({0.5f, 0.5f, 1});
    ExpectRect(safe.ScreenRect(), {{150, 255}, {260, 430}}, "scaled about its centre");

    safe.SetFitsSafeArea(false);
    ExpectRect(safe.ScreenRect(), {offset.ScreenRect().Min(), {0, 0}}, "back to its anchors");
}

// A parent scaled to nothing (a panel's entry animation at its start) has no inside to map the
// surface into; the rectangle falls back to its anchors instead of dividing by zero.
TEST_F(SafeAreaTest, UnderACollapsedParentTheRectangleKeepsItsAnchors) {
    Screen::SetSafeArea({60, 40, 0, 0});
    GameObject& canvas = MakeCanvas();
    RectTransform& parent = MakeElement(canvas, "parent", {0.5f, 0.5f}, {0, 0}, {400, 400});
    parent.SetLocalScale({0, 0, 1});
    RectTransform& safe = MakeElement(parent.gameObject(), "safe", {0.5f, 0.5f}, {0, 0}, {0, 0});
    safe.SetFitsSafeArea(true);
    const UiRect rect = safe.ScreenRect();
    EXPECT_TRUE(std::isfinite(rect.position.x) && std::isfinite(rect.size.x));
    EXPECT_FLOAT_EQ(rect.size.x, 0.0f);
}

}  // namespace
}  // namespace uitest
