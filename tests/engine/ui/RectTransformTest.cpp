/*
 * Checks where UI rectangles land on the screen for given anchors, pivots, offsets, sizes, scales
 * and rotations. The tests build elements, usually under a canvas, and compare the resulting
 * pixels, with y growing upwards, against figures worked out by hand. Canvas units become pixels
 * through a scale that follows the window size held by the static `Screen`, so the size has to be
 * set before a rectangle is read. Tests that set no size count on 540 x 960, where one unit is
 * half a pixel.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/CanvasGroup.h"
#include "tests/engine/ui/UiFixture.h"

namespace uitest {
namespace {

// Anchors are fractions of the parent's rectangle and the pivot is a fraction of the element's
// own; position and size delta are in canvas units. The size is the span between the anchors plus
// `sizeDelta`, so with equal anchors the delta is the whole size.
struct LayoutCase {
    const char* name;
    Vec2 anchorMin;
    Vec2 anchorMax;
    Vec2 pivot;
    Vec2 anchoredPosition;
    Vec2 sizeDelta;
    // Expected screen rectangles (min, max) on a 540 x 960 portrait window (scale 0.5, canvas
    // 1080 x 1920 units) and on a 1080 x 1080 square one (scale 0.5625, canvas 1920 x 1920).
    Vec2 portraitMin, portraitMax;
    Vec2 squareMin, squareMax;
};

// Worked for "bottom-right pivot": the pivot lies at (1080 - 10, 10), the element spans 970-1070
// by 10-110 units, and half of that is 485-535 by 5-55 pixels. The square window's canvas is 1920
// units wide, so there the right edge is 1910 * 0.5625 = 1074.375.
const LayoutCase kLayoutCases[] = {
    {"centred fixed size",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0, 0},
     {200, 100},
     {220, 455},
     {320, 505},
     {483.75f, 511.875f},
     {596.25f, 568.125f}},
    {"top-left corner with offset",
     {0, 1},
     {0, 1},
     {0, 1},
     {20, -30},
     {200, 100},
     {10, 895},
     {110, 945},
     {11.25f, 1006.875f},
     {123.75f, 1063.125f}},
    {"bottom-right pivot",
     {1, 0},
     {1, 0},
     {1, 0},
     {-10, 10},
     {100, 100},
     {485, 5},
     {535, 55},
     {1018.125f, 5.625f},
     {1074.375f, 61.875f}},
    {"stretched with margins",
     {0, 0},
     {1, 1},
     {0.5f, 0.5f},
     {0, 0},
     {-40, -40},
     {10, 10},
     {530, 950},
     {11.25f, 11.25f},
     {1068.75f, 1068.75f}},
    {"bottom bar stretched across",
     {0, 0},
     {1, 0},
     {0.5f, 0},
     {0, 50},
     {0, 200},
     {0, 25},
     {540, 125},
     {0, 28.125f},
     {1080, 140.625f}},
    {"right column stretched down",
     {1, 0},
     {1, 1},
     {1, 0.5f},
     {0, 0},
     {300, 0},
     {390, 0},
     {540, 960},
     {911.25f, 0},
     {1080, 1080}},
};

void ExpectRect(const UiRect& rect, const Vec2& min, const Vec2& max, const char* name) {
    const float tolerance = 1e-3f;
    EXPECT_NEAR(rect.Min().x, min.x, tolerance) << name;
    EXPECT_NEAR(rect.Min().y, min.y, tolerance) << name;
    EXPECT_NEAR(rect.Max().x, max.x, tolerance) << name;
    EXPECT_NEAR(rect.Max().y, max.y, tolerance) << name;
}

TEST_F(UiTest, RectanglesFollowAnchorsPivotAndSizeAtBothScreenSizes) {
    GameObject& canvas = MakeCanvas();
    for (const LayoutCase& c : kLayoutCases) {
        auto& rect = CreateGameObject(c.name, &canvas.transform()).AddComponent<RectTransform>();
        rect.SetAnchors(c.anchorMin, c.anchorMax);
        rect.SetPivot(c.pivot);
        rect.SetAnchoredPosition(c.anchoredPosition);
        rect.SetSizeDelta(c.sizeDelta);

        // The element is set up once and read at both sizes, so its rectangle has to follow the
        // window without any setter being called again.
        Screen::SetSize(540, 960);
        ExpectRect(rect.ScreenRect(), c.portraitMin, c.portraitMax, c.name);
        Screen::SetSize(1080, 1080);
        ExpectRect(rect.ScreenRect(), c.squareMin, c.squareMax, c.name);
    }
}

TEST_F(UiTest, ScreenCanvasKeepsTheWholeReferenceAreaVisible) {
    struct SizeCase {
        int width, height;
        float scale;
    };
    // The scale is the smaller of width / 1080 and height / 1920: 1080 x 2400 gives min(1, 1.25) =
    // 1. The other axis then has units to spare: 1920 x 1080 at 0.5625 is about 3413 units across.
    for (SizeCase c : {SizeCase{540, 960, 0.5f}, SizeCase{1080, 1080, 0.5625f},
                       SizeCase{1080, 2400, 1.0f}, SizeCase{1920, 1080, 0.5625f}}) {
        Screen::SetSize(c.width, c.height);
        EXPECT_FLOAT_EQ(Canvas::ScreenScaleFactor(), c.scale) << c.width << "x" << c.height;
        UiRect area = MakeCanvas().GetComponent<Canvas>()->RootSpace().rect;
        EXPECT_GE(area.size.x, Canvas::kReferenceWidth - 1e-3f);
        EXPECT_GE(area.size.y, Canvas::kReferenceHeight - 1e-3f);
    }
}

TEST_F(UiTest, ChildrenAreLaidOutInTheirParentsRectangle) {
    GameObject& canvas = MakeCanvas();
    RectTransform& panel = MakeElement(canvas, "panel", {0.5f, 0.5f}, {0, 0}, {400, 400});
    RectTransform& corner = MakeElement(panel.gameObject(), "corner", {1, 1}, {0, 0}, {100, 50});
    // Pivot and anchor both at (1, 1) put the element's top-right corner on the panel's, so it
    // lies wholly inside.
    corner.SetPivot({1, 1});
    ExpectRect(panel.ScreenRect(), {170, 380}, {370, 580}, "panel");
    ExpectRect(corner.ScreenRect(), {320, 555}, {370, 580}, "corner");

    // 100 units right and 200 down are 50 and 100 pixels, and the child moves by the same amount.
    panel.SetAnchoredPosition({100, -200});
    ExpectRect(corner.ScreenRect(), {370, 455}, {420, 480}, "corner after the panel moved");
}

TEST_F(UiTest, ScaleAndRotationTurnAboutThePivotAndCarryTheChildren) {
    GameObject& canvas = MakeCanvas();
    RectTransform& panel = MakeElement(canvas, "panel", {0.5f, 0.5f}, {0, 0}, {400, 400});
    RectTransform& child = MakeElement(panel.gameObject(), "child", {1, 1}, {0, 0}, {100, 100});

    panel.SetLocalScale({0.5f, 0.5f, 0});  // depth 0, as view animations write it
    // The child stays centred on the panel's corner, now at (320, 530), and inherits the scale:
    // 100 * 0.5 * 0.5 = 25 pixels a side.
    ExpectRect(panel.ScreenRect(), {220, 430}, {320, 530}, "half-size panel");
    ExpectRect(child.ScreenRect(), {307.5f, 517.5f}, {332.5f, 542.5f}, "its child");

    panel.SetLocalScale({1, 1, 1});
    // Positive angles turn counter-clockwise: the corner's offset from the panel's centre, (100,
    // 100) pixels, becomes (-100, 100).
    panel.SetLocalRotationZ(90);
    // The child's centre at the panel's top-right corner turns a quarter to the top-left.
    Vec2 center = CenterOf(child);
    EXPECT_NEAR(center.x, 170, 1e-3f);
    EXPECT_NEAR(center.y, 580, 1e-3f);
    EXPECT_NEAR(panel.LocalRotationZ(), 90, 1e-3f);

    RectTransform& bar = MakeElement(canvas, "bar", {0.5f, 0.5f}, {0, 0}, {200, 100});
    bar.transform().SetLocalEulerAngles({0, 0, 90});
    // A quarter turn swaps the sides: 200 x 100 units show as 50 x 100 pixels about the same
    // centre.
    ExpectRect(bar.ScreenRect(), {245, 430}, {295, 530}, "bar stood on its end");
}

TEST_F(UiTest, ACollapsedRectangleContainsNoPoint) {
    GameObject& canvas = MakeCanvas();
    RectTransform& button = MakeElement(canvas, "button", {0.5f, 0.5f}, {0, 0}, {200, 100});
    EXPECT_TRUE(button.ContainsScreenPoint({270, 480}));
    // Zero scale squeezes the rectangle into its pivot, which is the very point asked about, so a
    // bounds check that includes the edges would still accept it.
    button.SetLocalScale({0, 0, 0});
    EXPECT_FALSE(button.ContainsScreenPoint({270, 480}));
}

TEST_F(UiTest, ElementsOutsideACanvasUseScreenPixels) {
    auto& rect = CreateGameObject("loose").AddComponent<RectTransform>();
    // Without a canvas one unit is one pixel, so the margin of 10 stays 10 instead of becoming 5.
    rect.Stretch(10);
    ExpectRect(rect.ScreenRect(), {10, 10}, {530, 950}, "loose");
}

}  // namespace
}  // namespace uitest
