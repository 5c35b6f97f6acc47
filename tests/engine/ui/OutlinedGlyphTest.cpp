/*
 * Checks outlined glyphs at two levels: the bitmaps that a font atlas makes, and the quads that a
 * Text draws with them. The bitmap tests copy a glyph's alpha off its atlas page and compare the
 * outline with the fill pixel by pixel, using a brute-force distance as the reference. The text
 * tests count quads, compare their positions and colours, and watch the page's version to see that
 * repeated frames add nothing. Outline widths are given to the atlas in quarters of a pixel.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/ui/Font.h"
#include "engine/ui/FontAtlas.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace uitest {
namespace {

// A glyph's coverage as it lies on its page, row 0 at the top.
struct Coverage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> alpha;

    // Returns zero outside the bitmap, so the fill can be sampled at positions shifted by the
    // outline's margin without checking bounds at the call.
    uint8_t At(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) {
            return 0;
        }
        return alpha[static_cast<std::size_t>(y) * width + x];
    }
};

// Needs a glyph with a page; a space's outline, for one, has none. The uvs are fractions of the
// page, and multiplying back can land just under a whole number, so the result is rounded rather
// than truncated. Alpha is the fourth byte of each pixel, hence the + 3.
Coverage CoverageOf(const GlyphInfo& glyph) {
    Coverage coverage;
    coverage.width = static_cast<int>(glyph.size.x);
    coverage.height = static_cast<int>(glyph.size.y);
    const Texture& page = *glyph.page;
    const int left = static_cast<int>(std::lround(glyph.uvMin.x * page.Width()));
    const int top = static_cast<int>(std::lround(glyph.uvMin.y * page.Height()));
    for (int y = 0; y < coverage.height; ++y) {
        for (int x = 0; x < coverage.width; ++x) {
            coverage.alpha.push_back(
                page.Pixels()[(static_cast<std::size_t>(top + y) * page.Width() + left + x) * 4 +
                              3]);
        }
    }
    return coverage;
}

// The distance from (x, y) to the nearest pixel of `coverage` with at least `least` coverage.
float DistanceToInk(const Coverage& coverage, int x, int y, uint8_t least) {
    // Stays this large when no pixel reaches the threshold, so a bitmap without ink counts as far
    // away from everywhere.
    float nearest = 1e9f;
    for (int inkY = 0; inkY < coverage.height; ++inkY) {
        for (int inkX = 0; inkX < coverage.width; ++inkX) {
            if (coverage.At(inkX, inkY) >= least) {
                nearest = std::min(nearest, std::hypot(static_cast<float>(x - inkX),
                                                       static_cast<float>(y - inkY)));
            }
        }
    }
    return nearest;
}

TEST(OutlinedGlyphTest, CoversEveryPixelWithinTheRadiusOfTheInkAndNothingFarther) {
    std::shared_ptr<Font> font = Font::Default();
    ASSERT_NE(font, nullptr) << "the game's fonts in assets/fonts/";
    struct Case {
        uint32_t codepoint;
        int radiusQuarters;
    };
    // A round glyph, a thin one, one with a hole; a pixel, a fraction, the widest.
    for (Case c : {Case{'O', 4}, Case{'l', 10}, Case{'A', 10}, Case{'8', 32}}) {
        SCOPED_TRACE(testing::Message() << char(c.codepoint) << " at " << c.radiusQuarters);
        FontAtlas& atlas = font->Atlas(40);
        const GlyphInfo& glyph = atlas.Glyph(c.codepoint);
        // The glyph's reference is still read after this call, so the test relies on the atlas
        // keeping it valid while it adds the outline.
        const GlyphInfo& outline = atlas.OutlinedGlyph(c.codepoint, c.radiusQuarters);
        const float radius = static_cast<float>(c.radiusQuarters) / 4.0f;
        // The margin on one side. It must be at least the radius, or the outline would be cut off
        // at the bitmap's edge.
        const Vec2 grown = (outline.size - glyph.size) * 0.5f;
        ASSERT_GE(grown.x, radius);
        EXPECT_EQ(grown.x, grown.y);
        EXPECT_EQ(outline.offset, glyph.offset - grown) << "grown evenly round the glyph";
        EXPECT_EQ(outline.advance, glyph.advance);

        const Coverage fill = CoverageOf(glyph);
        const Coverage ring = CoverageOf(outline);
        const int margin = static_cast<int>(grown.x);
        int checkedInside = 0, checkedOutside = 0;
        for (int y = 0; y < ring.height; ++y) {
            for (int x = 0; x < ring.width; ++x) {
                const uint8_t covered = ring.At(x, y);
                ASSERT_GE(covered, fill.At(x - margin, y - margin)) << "under the fill";
                // Solid ink defines the inside and even the faintest ink the outside, leaving a
                // smoothed rim between them unchecked. With a radius of 2.5, pixels up to 2.0 from
                // solid ink must be full and those 3.0 or more from any ink must be empty.
                if (DistanceToInk(fill, x - margin, y - margin, 255) <= radius - 0.5f) {
                    ASSERT_EQ(covered, 255) << x << "," << y << " is within the radius";
                    ++checkedInside;
                } else if (DistanceToInk(fill, x - margin, y - margin, 1) >= radius + 0.5f) {
                    ASSERT_EQ(covered, 0) << x << "," << y << " is beyond the radius";
                    ++checkedOutside;
                }
            }
        }
        // Without these counts the loops could pass by never reaching either assertion.
        EXPECT_GT(checkedInside, 0);
        EXPECT_GT(checkedOutside, 0);
        for (int x = 0; x < ring.width; ++x) {
            EXPECT_EQ(ring.At(x, 0), 0) << "a clear border for filtering";
            EXPECT_EQ(ring.At(x, ring.height - 1), 0);
        }
    }
}

TEST(OutlinedGlyphTest, IsMadeOncePerWidthAndTheWidthIsBounded) {
    std::shared_ptr<Font> font = Font::Default();
    ASSERT_NE(font, nullptr);
    FontAtlas& atlas = font->Atlas(36);
    // Addresses are compared, not contents: the same address means that the cached glyph was
    // returned.
    const GlyphInfo* outline = &atlas.OutlinedGlyph('W', 8);
    EXPECT_EQ(&atlas.OutlinedGlyph('W', 8), outline);
    EXPECT_NE(&atlas.OutlinedGlyph('W', 12), outline) << "another width, another bitmap";
    // Widths are limited to 1 through 32 quarters, so the widest outline is 8 pixels and requests
    // beyond either end share the entry at that end.
    EXPECT_EQ(&atlas.OutlinedGlyph('W', 1000), &atlas.OutlinedGlyph('W', 32));
    EXPECT_EQ(&atlas.OutlinedGlyph('W', 0), &atlas.OutlinedGlyph('W', 1));
    EXPECT_EQ(atlas.OutlinedGlyph(' ', 8).page, nullptr) << "nothing to outline";
}

class OutlinedTextTest : public UiTest {
protected:
    GameObject& canvas = MakeCanvas();

    Text& MakeText(const std::string& text) {
        RectTransform& rect = MakeElement(canvas, "title", {0.5f, 0.5f}, {0, 0}, {900, 200});
        auto& label = rect.gameObject().AddComponent<Text>();
        label.SetText(text);
        label.SetFontSize(120);
        return label;
    }
};

TEST_F(OutlinedTextTest, AnOutlineIsOneQuadAGlyphUnderTheFill) {
    // Eight letters without a space, so each layer adds exactly eight quads; the counts and
    // offsets below depend on that.
    Text& title = MakeText("TARNWICK");
    struct Case {
        Text::Effect effect;
        std::size_t quadsAGlyph;
    };
    for (Case c : {Case{Text::Effect::None, 1}, Case{Text::Effect::Shadow, 2},
                   Case{Text::Effect::Outline, 2}}) {
        title.SetEffect(c.effect, {0, 0, 1, 1}, {4, -4});
        const DrawList2D& drawn = Draw();
        EXPECT_EQ(drawn.Vertices().size(), 8u * 4u * c.quadsAGlyph)
            << "effect " << static_cast<int>(c.effect);
    }

    // The outline quads come first, in the outline's colour, each its glyph's quad grown by
    // the outline's width all round.
    const DrawList2D& drawn = Draw();
    const auto vertices = drawn.Vertices();
    // Red is in the lowest byte, blue in the third and alpha in the top one, so this is opaque
    // blue.
    const uint32_t blue = 0xFF000000u | (255u << 16);
    for (std::size_t glyph = 0; glyph < 8; ++glyph) {
        const Vertex2D* outline = &vertices[glyph * 4];
        // The fills start after all eight outlines rather than alternating with them, so no
        // outline can cover a neighbouring letter's fill.
        const Vertex2D* fill = &vertices[(8 + glyph) * 4];
        EXPECT_EQ(outline[0].rgba, blue);
        EXPECT_NE(fill[0].rgba, blue);
        // Corners 0 and 2 are diagonally opposite, so their difference is the quad's size and
        // their average its centre.
        const Vec2 outlineSize = outline[2].position - outline[0].position;
        const Vec2 fillSize = fill[2].position - fill[0].position;
        const Vec2 grown = (outlineSize - fillSize) * 0.5f;
        // The effect's offset of (4, -4) must act as a width here and not as a shift, unlike a
        // shadow's.
        const Vec2 centreShift = (outline[0].position + outline[2].position) * 0.5f -
                                 (fill[0].position + fill[2].position) * 0.5f;
        // 4 canvas units are 2 of the 540-pixel screen's pixels; the rim's smoothing adds less
        // than a pixel.
        EXPECT_GE(std::abs(grown.x), 2.0f);
        EXPECT_LT(std::abs(grown.x), 3.5f);
        EXPECT_NEAR(std::abs(grown.x), std::abs(grown.y), 1e-3f);
        EXPECT_NEAR(centreShift.x, 0.0f, 1e-3f);
        EXPECT_NEAR(centreShift.y, 0.0f, 1e-3f);
    }

    // One layer of a translucent colour stands for the eight copies that overlapped about
    // three deep around the glyph.
    title.SetEffect(Text::Effect::Outline, {0, 0, 1, 0.5f}, {4, -4});
    const uint32_t alpha = Draw().Vertices()[0].rgba >> 24;
    // Three layers at half opacity let through 0.5 x 0.5 x 0.5 = 0.125, so one layer needs 0.875,
    // about 223 of 255.
    EXPECT_NEAR(static_cast<float>(alpha), 0.875f * 255.0f, 1.0f);
}

TEST_F(OutlinedTextTest, AWarmFrameRasterisesNothing) {
    Text& title = MakeText("Tarnwick 39");
    title.SetEffect(Text::Effect::Outline, {0, 0, 0, 1}, {6, -6});
    // Puts the glyphs and outlines into the atlas, so that the frames after it find them there.
    Draw();
    const Texture& page = *Draw().Commands().back().texture;
    // A page's version is expected to change when its pixels do, so an equal version after another
    // frame means that nothing was added.
    const uint32_t version = page.Version();
    Draw();
    EXPECT_EQ(page.Version(), version) << "the outlines are the atlas's, made once";
}

}  // namespace
}  // namespace uitest
