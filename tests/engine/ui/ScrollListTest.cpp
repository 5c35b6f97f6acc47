// A list in a window: RectMask clipping, VerticalLayout stacking and ScrollRect dragging, in the
// headless UI scene (540 x 960 pixels, so one canvas unit is half a pixel).

#include <gtest/gtest.h>

#include <vector>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/VerticalLayout.h"
#include "tests/engine/ui/UiFixture.h"

namespace uitest {
namespace {

// A 600 x 400 viewport at the canvas centre (pixels x 120-420, y 380-580) over ten rows of
// 100 units, 10 apart: 1090 units of content, so it scrolls 690 units.
class ScrollListTest : public UiTest {
protected:
    static constexpr Vec2 kViewportCenter{270, 480};

    GameObject& canvas = MakeCanvas();
    RectTransform& viewport = MakeElement(canvas, "viewport", {0.5f, 0.5f}, {0, 0}, {600, 400});
    RectTransform& content =
        MakeElement(viewport.gameObject(), "content", {0.5f, 1}, {0, 0}, {600, 0});
    ScrollRect& scroll = viewport.gameObject().AddComponent<ScrollRect>();
    VerticalLayout& layout = content.gameObject().AddComponent<VerticalLayout>();
    std::vector<RectTransform*> rows;

    ScrollListTest() {
        viewport.gameObject().AddComponent<UiImage>();
        viewport.gameObject().AddComponent<RectMask>();
        content.SetPivot({0.5f, 1});
        scroll.SetContent(&content);
        layout.spacing = 10;
        for (int i = 0; i < 10; ++i) {
            AddRow({500, 100});
        }
        harness.Step();
    }

    RectTransform& AddRow(const Vec2& size) {
        RectTransform& row = MakeElement(content.gameObject(), "row", {0.5f, 0.5f}, {0, 0}, size);
        row.gameObject().AddComponent<UiImage>().SetRaycastTarget(false);
        rows.push_back(&row);
        return row;
    }

    // A drag of `pixels` upwards from `from` over ten frames; the offset just before the
    // release (whose frame already glides).
    float DragUp(float pixels, const Vec2& from = kViewportCenter) {
        finger.Press(from);
        harness.Step();
        for (int frame = 1; frame <= 10; ++frame) {
            finger.MoveTo(from + Vec2{0, pixels * static_cast<float>(frame) / 10});
            harness.Step();
        }
        const float offset = scroll.Offset();
        finger.Release();
        harness.Step();
        return offset;
    }
};

TEST_F(ScrollListTest, TheLayoutStacksTheActiveRowsAndFitsTheContentToThem) {
    EXPECT_FLOAT_EQ(content.Rect().size.y, 1090);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(rows[i]->AnchoredPosition(), Vec2(0, -110.0f * i)) << "row " << i;
        EXPECT_FLOAT_EQ(rows[i]->Rect().size.x, 600) << "stretched across the content";
    }

    layout.padding = 20;
    rows[3]->gameObject().SetActive(false);
    layout.Arrange();
    EXPECT_EQ(rows[4]->AnchoredPosition(), Vec2(0, -(20 + 3 * 110.0f))) << "takes row 3's place";
    EXPECT_FLOAT_EQ(rows[4]->Rect().size.x, 560);
    EXPECT_FLOAT_EQ(content.Rect().size.y, 20 + 9 * 100 + 8 * 10 + 20);
}

TEST_F(ScrollListTest, TheMaskClipsTheDrawingOfWhatLiesBelowIt) {
    // A mask inside the mask, reaching past the viewport's right edge.
    RectTransform& inner =
        MakeElement(rows[0]->gameObject(), "inner", {1, 0.5f}, {0, 0}, {200, 100});
    inner.gameObject().AddComponent<RectMask>();
    MakeElement(inner.gameObject(), "leaf", {0.5f, 0.5f}, {0, 0}, {50, 50})
        .gameObject()
        .AddComponent<UiImage>();
    harness.Step();

    std::vector<Vec4> clips;
    for (const DrawCommand2D& command : Draw().Commands()) {
        clips.push_back(command.clip);
    }
    // The viewport's image, the first row, the leaf in the inner mask, the other rows.
    ASSERT_EQ(clips.size(), 4u);
    EXPECT_LT(clips[0].z, 0) << "the viewport's own image is not clipped";
    EXPECT_EQ(clips[1], Vec4(120, 380, 300, 200)) << "the rows are clipped to the viewport";
    // The inner mask spans pixels 370-470 across and 530-580 up; inside the viewport: 370-420.
    EXPECT_EQ(clips[2], Vec4(370, 530, 50, 50)) << "nested masks clip to both";
    EXPECT_EQ(clips[3], clips[1]) << "after the inner mask, the viewport's clip again";
}

TEST_F(ScrollListTest, OnlyTheRowsInTheWindowArePainted) {
    struct Case {
        float offset;
        std::size_t rows;  // in the window, wholly or in part
    };
    // The window shows 400 units: rows at 0, 110, 220, 330 (top), 440 ... 990.
    for (const Case& c : {Case{0, 4}, Case{500, 5}, Case{690, 4}}) {
        scroll.SetOffset(c.offset);
        EXPECT_EQ(Draw().Vertices().size(), 4 * (1 + c.rows)) << "at " << c.offset;
    }
}

TEST_F(ScrollListTest, ARowOutsideTheWindowTakesNoPresses) {
    int clicks = 0;
    RectTransform& row = *rows[5];  // at 550-650 units below the top: hidden below the window
    row.gameObject().GetComponent<UiImage>()->SetRaycastTarget(true);
    row.gameObject().AddComponent<Button>().onClick.Subscribe([&clicks] { ++clicks; });
    harness.Step();
    const Vec2 hidden = CenterOf(row);
    ASSERT_LT(hidden.y, 380) << "below the viewport, yet on the screen";
    Tap(hidden);
    EXPECT_EQ(clicks, 0);

    scroll.SetOffset(500);
    harness.Step();
    Tap(CenterOf(row));
    EXPECT_EQ(clicks, 1) << "scrolled into the window, it takes the press";
}

TEST_F(ScrollListTest, ADragMovesTheContentWithTheFingerWithinItsEnds) {
    struct Case {
        const char* name;
        float startOffset;
        Vec2 from;
        float pixels;
        float offset;
    };
    const Case cases[] = {
        {"up 100 pixels is 200 units", 0, kViewportCenter, 100, 200},
        {"down from the middle", 400, kViewportCenter, -100, 200},
        {"down at the top stays", 0, kViewportCenter, -80, 0},
        {"far up stops at the bottom", 0, {270, 385}, 400, 690},
        {"a wiggle under the threshold", 100, kViewportCenter, 8, 100},
        {"a press outside the window", 100, {270, 300}, 100, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scroll.SetOffset(c.startOffset);
        EXPECT_NEAR(DragUp(c.pixels, c.from), c.offset, 0.01f);
    }
}

TEST_F(ScrollListTest, AFlickGlidesOnSlowingDownUntilItStops) {
    ASSERT_NEAR(DragUp(60), 120, 0.01f);
    ASSERT_GT(scroll.Offset(), 120) << "the release's frame glides already";
    ASSERT_GT(scroll.Velocity(), 0);
    float previousStep = 1e9f;
    float previous = scroll.Offset();
    for (int frame = 0; frame < 10; ++frame) {
        harness.Step();
        const float step = scroll.Offset() - previous;
        EXPECT_GT(step, 0) << "frame " << frame;
        EXPECT_LT(step, previousStep) << "frame " << frame;
        previousStep = step;
        previous = scroll.Offset();
    }
    harness.StepSeconds(5);
    EXPECT_EQ(scroll.Velocity(), 0);
    const float rest = scroll.Offset();
    harness.Step();
    EXPECT_EQ(scroll.Offset(), rest);

    DragUp(300);
    harness.StepSeconds(2);
    EXPECT_EQ(scroll.Offset(), 690) << "a glide stops at the end";
}

TEST_F(ScrollListTest, TheMouseWheelScrollsTheListUnderThePointer) {
    struct Case {
        const char* name;
        float startOffset;
        Vec2 pointer;
        float notches;  // positive turns the wheel away from the player
        float offset;
    };
    const Case cases[] = {
        {"towards the player shows what lies below", 0, kViewportCenter, -2, 240},
        {"away from the player shows what lies above", 400, kViewportCenter, 1, 280},
        {"half a notch from a touchpad", 400, kViewportCenter, -0.5f, 460},
        {"away at the top stays", 0, kViewportCenter, 3, 0},
        {"far towards stops at the bottom", 600, kViewportCenter, -5, 690},
        {"outside the window nothing moves", 100, {270, 300}, -2, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scroll.SetOffset(c.startOffset);
        finger.MoveTo(c.pointer);
        Input::QueueScroll(c.notches);
        harness.Step();
        EXPECT_NEAR(scroll.Offset(), c.offset, 0.01f);
        EXPECT_EQ(scroll.Velocity(), 0);
        harness.Step();
        EXPECT_NEAR(scroll.Offset(), c.offset, 0.01f) << "one turn moves the list once";
    }

    // A gliding list stops where the wheel puts it.
    DragUp(60);
    ASSERT_GT(scroll.Velocity(), 0);
    const float before = scroll.Offset();
    Input::QueueScroll(1);
    harness.Step();
    EXPECT_EQ(scroll.Velocity(), 0);
    EXPECT_LT(scroll.Offset(), before);
}

TEST_F(ScrollListTest, AListShorterThanTheWindowStaysAtTheTop) {
    for (std::size_t i = 2; i < rows.size(); ++i) {
        rows[i]->gameObject().SetActive(false);
    }
    harness.Step();
    EXPECT_EQ(scroll.MaxOffset(), 0);
    DragUp(100);
    EXPECT_EQ(scroll.Offset(), 0);

    // A list that shrinks while scrolled comes back within its ends.
    for (RectTransform* row : rows) {
        row->gameObject().SetActive(true);
    }
    harness.Step();
    scroll.SetOffset(690);
    rows[9]->gameObject().SetActive(false);
    harness.Step(2);
    EXPECT_FLOAT_EQ(scroll.Offset(), 580);
}

}  // namespace
}  // namespace uitest
