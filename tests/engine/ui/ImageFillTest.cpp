/*
 * Verifies partly filled, rounded and shadowed images by measuring the geometry they produce. The
 * FillGeometry tests call the pure functions with plain rectangles and compare points or areas;
 * the UiTest ones draw an image and sum the triangles in the draw list. Area is the main measure
 * because it does not depend on how a shape is split up. In the drawn tests a canvas unit is half
 * a pixel, so areas shrink by four.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/FillGeometry.h"
#include "engine/ui/UiImage.h"
#include "tests/engine/ui/UiFixture.h"

namespace uitest {
namespace {

// Uses the shoelace formula: the cross products of neighbouring corners add up to twice the signed
// area. The modulo closes the outline from the last point to the first, the absolute value makes
// the winding irrelevant, and a count of zero gives zero.
float PolygonArea(const Vec2* points, int count) {
    float twice = 0.0f;
    for (int i = 0; i < count; ++i) {
        const Vec2& a = points[i];
        const Vec2& b = points[(i + 1) % count];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::abs(twice) * 0.5f;
}

// Sums triangles without regard to winding. Overlapping triangles count twice and gaps count as
// missing, so a sum equal to the rectangle's area supports the claim that its pieces tile it.
float TriangleArea(const DrawList2D& list) {
    float area = 0.0f;
    const auto& v = list.Vertices();
    const auto& index = list.Indices();
    for (std::size_t i = 0; i + 2 < index.size(); i += 3) {
        Vec2 a = v[index[i]].position, b = v[index[i + 1]].position, c = v[index[i + 2]].position;
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

TEST(FillGeometryTest, ARadialSweepCoversItsShareOfASquare) {
    // Centred on zero with sides of 100, so the full area is 10000 and an amount of 0.125, a turn
    // of 45 degrees, must give 1250.
    const UiRect square{{-50, -50}, {100, 100}};
    // Sweeps that end on an edge middle or a corner cover exactly their share of a square.
    for (float amount : {0.125f, 0.25f, 0.375f, 0.5f, 0.75f, 1.0f}) {
        for (FillOrigin origin : {FillOrigin::Top, FillOrigin::Left, FillOrigin::Bottom}) {
            // The caller supplies the buffer, sized by the constant for the largest polygon, and
            // the returned count tells how much of it was filled.
            Vec2 points[FillGeometry::kMaxRadialPoints];
            int count = FillGeometry::RadialPolygon(square, origin, true, amount, points);
            EXPECT_NEAR(PolygonArea(points, count), amount * 10000.0f, 0.05f) << amount;
        }
    }
    Vec2 points[FillGeometry::kMaxRadialPoints];
    // An amount of zero or less yields no points at all, rather than a degenerate polygon.
    EXPECT_EQ(FillGeometry::RadialPolygon(square, FillOrigin::Top, true, 0.0f, points), 0);
    EXPECT_EQ(FillGeometry::RadialPolygon(square, FillOrigin::Top, true, -1.0f, points), 0);
}

TEST(FillGeometryTest, TheSweepStartsAtTheOriginAndTurnsTheChosenWay) {
    const UiRect rect{{0, 0}, {200, 100}};
    Vec2 points[FillGeometry::kMaxRadialPoints];
    // A quarter turn from the top gives four points: the centre (100, 50), the top middle, the
    // top-right corner it passes, and the right middle (200, 50) where it ends.
    int count = FillGeometry::RadialPolygon(rect, FillOrigin::Top, true, 0.25f, points);
    ASSERT_EQ(count, 4);
    EXPECT_EQ(points[0], Vec2(100, 50));
    EXPECT_EQ(points[1], Vec2(100, 100)) << "starts at the top middle";
    EXPECT_EQ(points[2], Vec2(200, 100)) << "clockwise: through the top-right corner";
    EXPECT_NEAR(points[3].x, 200, 1e-3f);
    EXPECT_NEAR(points[3].y, 50, 1e-3f);

    // The buffer is reused, so points at or beyond the new count could be left over from the
    // clockwise call.
    count = FillGeometry::RadialPolygon(rect, FillOrigin::Top, false, 0.25f, points);
    EXPECT_EQ(points[2], Vec2(0, 100)) << "counter-clockwise: through the top-left corner";
    EXPECT_NEAR(points[count - 1].x, 0, 1e-3f);
}

TEST(FillGeometryTest, ALinearFillCutsFromItsOrigin) {
    const UiRect rect{{10, 20}, {200, 50}};
    struct LinearCase {
        FillMethod method;
        FillOrigin origin;
        float amount;
        UiRect part;
    };
    // A fill from the far side moves the position as well as the size: a quarter of 200 from the
    // right is 50 wide and starts at 10 + 200 - 50 = 160. From the top, 0.2 of 50 is 10 high and
    // starts at 60. The amount of 1.5 is limited to the whole rectangle.
    const LinearCase cases[] = {
        {FillMethod::Horizontal, FillOrigin::Left, 0.3f, {{10, 20}, {60, 50}}},
        {FillMethod::Horizontal, FillOrigin::Right, 0.25f, {{160, 20}, {50, 50}}},
        {FillMethod::Vertical, FillOrigin::Bottom, 0.5f, {{10, 20}, {200, 25}}},
        {FillMethod::Vertical, FillOrigin::Top, 0.2f, {{10, 60}, {200, 10}}},
        {FillMethod::Horizontal, FillOrigin::Left, 1.5f, {{10, 20}, {200, 50}}},
    };
    for (const LinearCase& c : cases) {
        Vec2 low, high;
        UiRect part = FillGeometry::LinearRect(rect, c.method, c.origin, c.amount, &low, &high);
        EXPECT_NEAR(part.position.x, c.part.position.x, 1e-3f);
        EXPECT_NEAR(part.position.y, c.part.position.y, 1e-3f);
        EXPECT_NEAR(part.size.x, c.part.size.x, 1e-3f);
        EXPECT_NEAR(part.size.y, c.part.size.y, 1e-3f);
    }
}

TEST_F(UiTest, FilledImagesDrawOnlyTheirShare) {
    GameObject& canvas = MakeCanvas();
    // 400 x 400 units is 200 x 200 pixels on the 540 x 960 window.
    auto& image = MakeElement(canvas, "bar", {0.5f, 0.5f}, {0, 0}, {400, 400})
                      .gameObject()
                      .AddComponent<UiImage>();
    image.SetFilled(true);
    image.SetFillAmount(0.4f);
    // The full image covers 200 x 200 = 40000 square pixels, so 0.4 of it is 16000.
    EXPECT_NEAR(TriangleArea(Draw()), 0.4f * 40000, 1.0f);

    image.SetFillAmount(1.4f);
    EXPECT_EQ(image.FillAmount(), 1.0f) << "the fill stays within [0, 1]";
    image.SetFillAmount(-0.1f);
    EXPECT_TRUE(Draw().Vertices().empty()) << "an empty bar draws nothing";

    image.SetFillMethod(FillMethod::Radial360);
    image.SetFillOrigin(FillOrigin::Top);
    image.SetFillAmount(0.75f);
    EXPECT_NEAR(TriangleArea(Draw()), 0.75f * 40000, 1.0f);

    // 200 units is half the side, which makes the shape a disc. The triangles still cover three
    // quarters of the square, since the round edge comes from the texture and not from the
    // geometry.
    image.SetCornerRadius(200);  // a circle: the sweep cuts the disc picture
    const DrawList2D& ring = Draw();
    EXPECT_NEAR(TriangleArea(ring), 0.75f * 40000, 1.0f);
    EXPECT_NE(ring.Vertices()[0].uv, ring.Vertices()[1].uv) << "mapped over the disc, not solid";
}

TEST_F(UiTest, RoundedImagesAndShadowsStayInsideTheirBounds) {
    GameObject& canvas = MakeCanvas();
    RectTransform& rect = MakeElement(canvas, "panel", {0.5f, 0.5f}, {0, 0}, {400, 200});
    auto& image = rect.gameObject().AddComponent<UiImage>();
    image.SetCornerRadius(40);
    const DrawList2D& rounded = Draw();
    // Three columns by three rows: corners, edges and middle, with two triangles to a piece.
    EXPECT_EQ(rounded.Indices().size(), 9u * 6u) << "nine pieces";
    EXPECT_NEAR(TriangleArea(rounded), 200 * 100, 1.0f) << "the pieces tile the rectangle";

    image.SetCornerRadius(500);  // more than half the height: a pill
    // The radius is limited to half the height, so the top and bottom rows meet and two rows of
    // three pieces remain.
    EXPECT_EQ(Draw().Indices().size(), 6u * 6u) << "the middle row closes up";

    image.SetShadow({0, 0, 0, 0.4f}, {0, -10}, 20);
    const DrawList2D& shadowed = Draw();
    const Vertex2D& first = shadowed.Vertices()[0];
    // 0.4 x 255 = 102 identifies the shadow's vertices, as the panel itself is opaque.
    EXPECT_EQ(first.rgba >> 24, 102u) << "the shadow is drawn first, under the panel";
    UiRect screen = rect.ScreenRect();
    for (const Vertex2D& vertex : shadowed.Vertices()) {
        // The spread of 20 units is 10 pixels on each side, and the offset of -10 units moves the
        // shadow down by 5 more, hence 15 at the bottom. The extra 0.01 absorbs rounding.
        EXPECT_GE(vertex.position.x, screen.Min().x - 10.01f);
        EXPECT_LE(vertex.position.x, screen.Max().x + 10.01f);
        EXPECT_GE(vertex.position.y, screen.Min().y - 15.01f);
    }
}

}  // namespace
}  // namespace uitest
