/*
 * Inspects the vertices, indices and commands that a drawn scene produces, without looking at
 * rendered pixels. The tests build a small hierarchy, call Draw and read the list: commands show
 * batching by texture, the order of vertices shows painting order, and corner positions and uvs
 * show size and mapping. Text tests also compare the drawn extent with what the Text component
 * reports about its layout. The window is half the canvas in scale, so 400 units come out as 200
 * pixels.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "tests/engine/ui/UiFixture.h"

namespace uitest {
namespace {

class DrawListTest : public UiTest {
protected:
    GameObject& canvas = MakeCanvas();

    // A rounded button with a soft shadow and a label, like the menu's buttons.
    void MakeMenuButton(GameObject& parent, const std::string& name, const Vec2& position) {
        // Shape, soft shadow and label are combined on purpose: they would need different textures
        // if drawn naively, which is what the batching test puts under strain.
        RectTransform& rect = MakeElement(parent, name, {0.5f, 0.5f}, position, {420, 110});
        auto& image = rect.gameObject().AddComponent<UiImage>();
        image.SetCornerRadius(40);
        image.SetShadow({0, 0, 0, 0.25f}, {0, -8}, 16);
        image.SetColor({1.0f, 0.6f, 0.2f, 1});
        rect.gameObject().AddComponent<Button>();
        RectTransform& label =
            MakeElement(rect.gameObject(), "label", {0.5f, 0.5f}, {0, 0}, {400, 100});
        auto& text = label.gameObject().AddComponent<Text>();
        text.SetText(name);
        text.SetFontSize(44);
        text.SetEffect(Text::Effect::Shadow);
    }
};

TEST_F(DrawListTest, AScreenOfManyWidgetsIsAFewCommands) {
    RectTransform& panel = MakeElement(canvas, "panel", {0.5f, 0.5f}, {0, 0}, {1000, 1800});
    panel.gameObject().AddComponent<UiImage>().SetCornerRadius(60);
    RectTransform& title =
        MakeElement(panel.gameObject(), "title", {0.5f, 1}, {0, -120}, {900, 160});
    auto& titleText = title.gameObject().AddComponent<Text>();
    titleText.SetText("TARNWICK");
    titleText.SetFontSize(120);
    titleText.SetEffect(Text::Effect::Outline, {0.2f, 0.1f, 0.4f, 1}, {4, 4});
    for (int i = 0; i < 12; ++i) {
        MakeMenuButton(panel.gameObject(), "Button " + std::to_string(i), {0, 500 - i * 130.0f});
    }
    const DrawList2D& drawn = Draw();
    // The panel on the shape texture, the title in its atlas, then every button and label in
    // the label atlas (the buttons' shapes use that atlas's tiles).
    EXPECT_LE(drawn.Commands().size(), 3u);
    // Guards the command limit above from passing because little was drawn. 12 x 6 x 18 = 1296
    // indices is an average of more than 18 quads for each of the twelve buttons.
    EXPECT_GT(drawn.Indices().size(), 12u * 6u * 18u);
}

TEST_F(DrawListTest, ChildrenPaintOverParentsAndLaterSiblingsOverEarlierOnes) {
    // Red serves as a tag for the element: 0.2, 0.4, 0.6 and 1.0 become the bytes 51, 102, 153 and
    // 255, and the backdrop's is 0.
    auto colorOf = [](float red) { return Vec4{red, 0, 0, 1}; };
    RectTransform& parent = MakeElement(canvas, "parent", {0.5f, 0.5f}, {0, 0}, {400, 400});
    parent.gameObject().AddComponent<UiImage>().SetColor(colorOf(0.2f));
    RectTransform& first =
        MakeElement(parent.gameObject(), "first", {0.5f, 0.5f}, {0, 0}, {100, 100});
    first.gameObject().AddComponent<UiImage>().SetColor(colorOf(0.4f));
    RectTransform& second =
        MakeElement(parent.gameObject(), "second", {0.5f, 0.5f}, {0, 0}, {100, 100});
    second.gameObject().AddComponent<UiImage>().SetColor(colorOf(0.6f));
    GameObject& top = MakeCanvas("top", 5);
    MakeElement(top, "overlay", {0.5f, 0.5f}, {0, 0}, {50, 50})
        .gameObject()
        .AddComponent<UiImage>()
        .SetColor(colorOf(1.0f));
    // Made last but sorted first.
    GameObject& bottom = MakeCanvas("bottom", -5);
    MakeElement(bottom, "backdrop", {0.5f, 0.5f}, {0, 0}, {50, 50})
        .gameObject()
        .AddComponent<UiImage>()
        .SetColor(colorOf(0.0f));

    // Reads the low byte, red, of the first vertex of each quad. Stepping by four is right because
    // these plain images are single quads of four vertices; rounded corners, shadows or text would
    // add more entries per element.
    auto redOrder = [this] {
        std::string order;
        const auto& vertices = Draw().Vertices();
        for (std::size_t i = 0; i < vertices.size(); i += 4) {
            order += std::to_string(vertices[i].rgba & 0xFF) + " ";
        }
        return order;
    };
    EXPECT_EQ(redOrder(), "0 51 102 153 255 ");

    // Index 1 puts the first child after its sibling, so 153 now comes before 102.
    first.transform().SetSiblingIndex(1);
    EXPECT_EQ(redOrder(), "0 51 153 102 255 ");
    second.gameObject().SetActive(false);
    EXPECT_EQ(redOrder(), "0 51 102 255 ");
    // The scale of zero removes the parent's 51 and the child's 102 together, leaving the images
    // on the two other canvases.
    parent.SetLocalScale({0, 0, 0});
    EXPECT_EQ(redOrder(), "0 255 ") << "a subtree scaled to nothing is skipped";
    top.SetActive(false);
    EXPECT_EQ(redOrder(), "0 ");
}

TEST_F(DrawListTest, TexturedImagesMapTheirUvRectAndKeepTheirAspect) {
    auto texture = Texture::Solid(255, 255, 255);
    // Four by two pixels with four bytes each. The 2:1 shape is what the aspect check below
    // depends on.
    auto wide = Texture::FromPixels(4, 2, std::vector<uint8_t>(4 * 2 * 4, 255));
    RectTransform& rect = MakeElement(canvas, "icon", {0.5f, 0.5f}, {0, 0}, {400, 400});
    auto& image = rect.gameObject().AddComponent<UiImage>();
    image.SetTexture(wide);
    // Half of the four-pixel width by the full two-pixel height is 2 x 2.
    image.SetUvRect({0.25f, 0}, {0.75f, 1});  // a square half of the picture
    const DrawList2D& drawn = Draw();
    ASSERT_EQ(drawn.Commands().size(), 1u);
    EXPECT_EQ(drawn.Commands()[0].texture, wide.get());
    // Vertices start at the bottom left, while v grows downwards through the picture, so the
    // bottom edge has v = 1.
    EXPECT_EQ(drawn.Vertices()[0].uv, Vec2(0.25f, 1)) << "bottom-left corner";
    EXPECT_EQ(drawn.Vertices()[2].uv, Vec2(0.75f, 0)) << "top-right corner";

    image.SetUvRect({0, 0}, {1, 1});
    image.SetPreserveAspect(true);
    const DrawList2D& fitted = Draw();
    // Corner 1 is to the right of corner 0 and corner 3 is above it, so these differences are the
    // quad's width and height. The 200-pixel square limits the width, and 2:1 makes the height
    // 100.
    float width = fitted.Vertices()[1].position.x - fitted.Vertices()[0].position.x;
    float height = fitted.Vertices()[3].position.y - fitted.Vertices()[0].position.y;
    EXPECT_NEAR(width, 200, 1e-3f);
    EXPECT_NEAR(height, 100, 1e-3f) << "a 2:1 picture in a square keeps 2:1";
}

TEST_F(DrawListTest, TextIsDrawnFromItsAtlasAtTheSizeItCoversOnScreen) {
    RectTransform& rect = MakeElement(canvas, "label", {0.5f, 0.5f}, {0, 0}, {800, 200});
    auto& text = rect.gameObject().AddComponent<Text>();
    text.SetText("Level: 12");
    text.SetFontSize(80);
    const DrawList2D& drawn = Draw();
    ASSERT_EQ(drawn.Commands().size(), 1u);
    // The string has nine characters, and the space produces no quad.
    EXPECT_EQ(drawn.Indices().size(), 8u * 6u) << "one quad per visible glyph";
    ASSERT_NE(drawn.Commands()[0].texture, nullptr);
    // The first glyph's bitmap height in texels tells the size it was rasterised at.
    auto firstGlyphTexels = [](const DrawList2D& list) {
        const std::span<const Vertex2D> corners = list.Vertices();
        // The uv height is a fraction of the atlas page, so multiplying by the page's height gives
        // texels. The absolute value is needed because v runs against the screen's y.
        return std::abs(corners[2].uv.y - corners[0].uv.y) *
               static_cast<float>(list.Commands()[0].texture->Height());
    };
    float texels = firstGlyphTexels(drawn);

    // An animated scale must not make the atlas rasterise the glyphs again, so the texel height
    // has to match exactly.
    rect.SetLocalScale({0.5f, 0.5f, 1});
    EXPECT_FLOAT_EQ(firstGlyphTexels(Draw()), texels) << "scaling the element keeps the atlas";
    // The window doubles from 540 x 960, so the glyphs should be about twice as tall; the factor
    // of 1.5 leaves room for rounding.
    Screen::SetSize(1080, 1920);
    EXPECT_GT(firstGlyphTexels(Draw()), texels * 1.5f)
        << "a bigger window rasterises larger glyphs";
}

// A long name in a narrow row: with ShrinkToFit its glyphs come out just as wide as the row,
// at a smaller size; a text that fits, or one that wraps, keeps its size.
TEST_F(DrawListTest, ShrinkToFitNarrowsOnlyALineTooWideForItsRectangle) {
    struct Case {
        const char* text;
        bool shrink;
        bool wrap;
        bool shrunk;
    };
    // The long name appears with three settings to separate the causes: shrinking needs the option
    // on, wrapping off and a line that is too wide. The short text shows that the option alone
    // changes nothing.
    const Case cases[] = {
        {"Graphite Gail the Great", true, false, true},
        {"Graphite Gail the Great", false, false, false},
        {"Graphite Gail the Great", true, true, false},
        {"Inky", true, false, false},
    };
    RectTransform& rect = MakeElement(canvas, "row", {0.5f, 0.5f}, {0, 0}, {400, 300});
    auto& text = rect.gameObject().AddComponent<Text>();
    text.SetFontSize(80);
    // 400 units are 200 pixels here. Vertex positions are in pixels too, so the drawn extents can
    // be compared with this directly.
    const float rowPixels = rect.ScreenRect().size.x;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + (c.shrink ? " shrink" : "") + (c.wrap ? " wrap" : ""));
        text.SetText(c.text);
        text.SetShrinkToFit(c.shrink);
        text.SetWrap(c.wrap);
        const std::span<const Vertex2D> corners = Draw().Vertices();
        ASSERT_FALSE(corners.empty());
        // The extent is taken over every corner rather than the first and last glyph, so it also
        // holds for wrapped text, where the last glyph need not be the rightmost.
        float left = corners.front().position.x;
        float right = left;
        for (const Vertex2D& corner : corners) {
            left = std::min(left, corner.position.x);
            right = std::max(right, corner.position.x);
        }
        // The shrunk size is reported apart from the requested one, which stays at 80.
        EXPECT_EQ(text.LaidOutFontSize() < text.FontSize(), c.shrunk);
        if (c.shrunk) {
            EXPECT_LE(right - left, rowPixels);
            // The drawn line must fall between 170 and 200 pixels, so shrinking far too much fails
            // as well as shrinking too little.
            EXPECT_GT(right - left, rowPixels * 0.85f) << "no smaller than it needs to be";
        } else if (!c.wrap && c.text[0] == 'G') {
            // Reached by the long name with both options off. It proves that the text really is
            // too wide, without which the shrinking case would show nothing.
            EXPECT_GT(right - left, rowPixels) << "without ShrinkToFit the line overflows";
        }
    }
}

// With CutToFit a line too wide keeps its size and drops whole characters from its end, ending
// in "…"; a text that fits is drawn whole.
TEST_F(DrawListTest, CutToFitEndsALineTooWideInAnEllipsisAtItsOwnSize) {
    // The cases vary what a cut can go wrong on: ordinary letters, letters of two bytes, where a
    // cut by bytes could split one, and wide letters, where few fit.
    const struct {
        const char* text;
        bool cut;
    } cases[] = {
        {"Graphite Gail the Great", true},
        {"\u03a9mega \u03a9mega \u03a9mega \u03a9mega", true},  // two bytes a letter
        {"WWWWWWWWWWWWWWWWWWWW", true},
        {"Inky", false},
    };
    RectTransform& rect = MakeElement(canvas, "row", {0.5f, 0.5f}, {0, 0}, {400, 300});
    auto& text = rect.gameObject().AddComponent<Text>();
    text.SetFontSize(80);
    text.SetCutToFit(true);
    const float rowPixels = rect.ScreenRect().size.x;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        text.SetText(c.text);
        const std::span<const Vertex2D> corners = Draw().Vertices();
        ASSERT_FALSE(corners.empty());
        float left = corners.front().position.x;
        float right = left;
        for (const Vertex2D& corner : corners) {
            left = std::min(left, corner.position.x);
            right = std::max(right, corner.position.x);
        }
        // Unlike ShrinkToFit, cutting must leave the font size alone.
        EXPECT_EQ(text.LaidOutFontSize(), text.FontSize());
        EXPECT_LE(right - left, rowPixels);
        const std::string& shown = text.LaidOutText();
        if (!c.cut) {
            EXPECT_EQ(shown, c.text);
            continue;
        }
        // The ellipsis takes three bytes in UTF-8, so four bytes or more means that some of the
        // text was kept. The assertion also keeps the substr calls below in range.
        ASSERT_GE(shown.size(), 4u);
        EXPECT_EQ(shown.substr(shown.size() - 3), "\u2026");
        const std::string kept = shown.substr(0, shown.size() - 3);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(std::string(c.text).rfind(kept, 0), 0u) << "a start of the text: " << shown;
        // UTF-8 continuation bytes have the form 10xxxxxx. The first byte dropped must not be one:
        // omega is CE A9, and a cut after CE would leave A9, where A9 & C0 = 80.
        EXPECT_NE((static_cast<unsigned char>(c.text[kept.size()]) & 0xC0), 0x80)
            << "cut between characters";
        // The bound is looser than for shrinking, because whole characters are dropped and a wide
        // letter can leave a noticeable gap.
        EXPECT_GT(right - left, rowPixels * 0.75f) << "no shorter than it needs to be";
    }
}

}  // namespace
}  // namespace uitest
