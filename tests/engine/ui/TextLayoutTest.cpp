/*
 * Lays out strings with the default font and checks the lines and glyph positions that come back,
 * then the glyph atlas, font loading with its fallback, and UTF-8 decoding. Expected positions are
 * derived from the font's own metrics, so few of them are fixed numbers. The layout tests share
 * one `layout` member that `Lay` rebuilds and returns by reference. A result therefore holds only
 * until the next `Lay` or `WidthOf`, and whatever is needed later must be copied first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/Font.h"
#include "engine/ui/FontAtlas.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/Utf8.h"
#include "tests/support/LogCapture.h"

namespace uitest {
namespace {

using namespace engine;

class TextLayoutTest : public ::testing::Test {
protected:
    std::shared_ptr<Font> font = Font::Default();
    TextLayout layout;

    // A fatal failure here keeps the test body from running, so the tests can use `font` without
    // checking it for null.
    void SetUp() override { ASSERT_NE(font, nullptr) << "the game's fonts in assets/fonts/"; }

    // Lays out at 64 pixels per em for a 64-unit font size (one unit per pixel).
    const TextLayout& Lay(const std::string& text, const UiRect& rect,
                          TextAnchor anchor = TextAnchor::UpperLeft, bool wrap = false,
                          float lineSpacing = 1.0f) {
        TextLayout::Settings settings;
        settings.rect = rect;
        settings.anchor = anchor;
        settings.wrap = wrap;
        settings.lineSpacing = lineSpacing;
        layout.Build(font->Atlas(64), text, settings);
        return layout;
    }

    // The rectangle is far wider than the test strings and wrapping is off, so this is the text's
    // natural width. It overwrites `layout`, and with it any reference from an earlier `Lay`.
    float WidthOf(const std::string& text) { return Lay(text, {{0, 0}, {5000, 200}}).Width(); }
};

TEST_F(TextLayoutTest, WidthsAddUpFromTheGlyphAdvances) {
    float one = WidthOf("M");
    EXPECT_GT(one, 20.0f);
    EXPECT_NEAR(WidthOf("MMMM"), 4 * one, 1.0f);
    EXPECT_LT(WidthOf("i"), one);
    EXPECT_NEAR(WidthOf("MM  "), WidthOf("MM"), 1e-4f) << "trailing spaces do not count";
    // Empty text still has one line, of zero width. The next check reads `layout` as this call
    // left it.
    EXPECT_EQ(Lay("", {{0, 0}, {100, 100}}).Lines().size(), 1u);
    EXPECT_EQ(layout.Width(), 0.0f);
}

// A floating "+3" made ahead is laid out for the first time while a level plays.
TEST_F(TextLayoutTest, AShortTextIsFirstLaidOutInTheRoomMadeUpFront) {
    for (const char* text : {"+3", "-12", "1,234,567", "Level 10", "NO ADS", "12\n34"}) {
        SCOPED_TRACE(text);
        // Each text needs a fresh layout, as room grown for an earlier one would hide a growth
        // here. The addresses are taken after the assignment, which may itself replace the
        // storage; if `Lay` then outgrew the room, `data()` would change.
        layout = TextLayout();
        const TextLayout::PlacedGlyph* glyphs = layout.Glyphs().data();
        const TextLayout::Line* lines = layout.Lines().data();
        Lay(text, {{0, 0}, {5000, 200}});
        EXPECT_FALSE(layout.Glyphs().empty());
        EXPECT_EQ(layout.Glyphs().data(), glyphs);
        EXPECT_EQ(layout.Lines().data(), lines);
    }
}

TEST_F(TextLayoutTest, TheNineAnchorsPlaceTheBlockInTheRectangle) {
    const UiRect rect{{100, 50}, {600, 400}};
    const float tolerance = 1e-3f;
    struct AnchorCase {
        TextAnchor anchor;
        float horizontal;  // 0 left, 0.5 centre, 1 right
        float vertical;    // 0 bottom, 0.5 middle, 1 top
    };
    const AnchorCase cases[] = {
        {TextAnchor::UpperLeft, 0, 1},          {TextAnchor::UpperCenter, 0.5f, 1},
        {TextAnchor::UpperRight, 1, 1},         {TextAnchor::MiddleLeft, 0, 0.5f},
        {TextAnchor::MiddleCenter, 0.5f, 0.5f}, {TextAnchor::MiddleRight, 1, 0.5f},
        {TextAnchor::LowerLeft, 0, 0},          {TextAnchor::LowerCenter, 0.5f, 0},
        {TextAnchor::LowerRight, 1, 0},
    };
    for (const AnchorCase& c : cases) {
        const TextLayout& laid = Lay("Level 12", rect, c.anchor);
        const TextLayout::Line& line = laid.Lines()[0];
        // The horizontal share of the spare width goes to the left of the line. If the line were
        // 200 wide, 400 would be spare and a centred line would start at 100 + 200 = 300.
        float spare = rect.size.x - line.width;
        EXPECT_NEAR(line.left, rect.position.x + spare * c.horizontal, tolerance);
        float top = line.baseline + laid.Ascent();
        float spareHeight = rect.size.y - laid.Height();
        // With y growing upwards, the block hangs from the rectangle's top at 450 and drops by the
        // share left over: none for the upper anchors, all the spare height for the lower ones.
        EXPECT_NEAR(top, rect.Max().y - spareHeight * (1 - c.vertical), tolerance);
    }
}

TEST_F(TextLayoutTest, WrappingBreaksAtSpacesToFitTheWidth) {
    float width = WidthOf("one two");
    const TextLayout& wrapped =
        Lay("one two three four", {{0, 0}, {width + 1, 500}}, TextAnchor::UpperLeft, true);
    ASSERT_EQ(wrapped.Lines().size(), 3u);
    for (const TextLayout::Line& line : wrapped.Lines()) {
        EXPECT_LE(line.width, width + 1);
    }
    // Equal to the width measured alone, so the space at the break adds nothing. These checks on
    // `wrapped` must come before the next `Lay`, which rebuilds the object it refers to.
    EXPECT_NEAR(wrapped.Lines()[0].width, width, 1e-3f);
    float step = wrapped.Lines()[0].baseline - wrapped.Lines()[1].baseline;
    EXPECT_NEAR(step, wrapped.LineHeight(), 1e-3f);

    EXPECT_EQ(Lay("one two three four", {{0, 0}, {width + 1, 500}}).Lines().size(), 1u)
        << "without wrapping the line overflows";
    // The empty line between the two newlines counts as a line of its own.
    EXPECT_EQ(Lay("a\nb\n\nc", {{0, 0}, {500, 500}}).Lines().size(), 4u);
    EXPECT_NEAR(
        Lay("a\nb", {{0, 0}, {500, 500}}, TextAnchor::UpperLeft, false, 1.5f).Lines()[0].baseline -
            layout.Lines()[1].baseline,
        1.5f * layout.LineHeight(), 1e-3f);
}

TEST_F(TextLayoutTest, AWordLongerThanTheLineBreaksInside) {
    float width = WidthOf("MMM");
    const TextLayout& wrapped =
        Lay("MMMMMMMM", {{0, 0}, {width + 1, 500}}, TextAnchor::UpperLeft, true);
    // The text has no space to break at, so the eight letters fill lines of 3, 3 and 2.
    ASSERT_EQ(wrapped.Lines().size(), 3u);
    EXPECT_EQ(wrapped.Lines()[0].glyphCount, 3);
    EXPECT_EQ(wrapped.Lines()[2].glyphCount, 2);
}

// A kerning pair pulls its second glyph towards the first; what follows keeps its spacing, so
// the space after a rank such as "#7." is as wide as after "#1.".
TEST_F(TextLayoutTest, KerningMovesTheSecondGlyphOfAPairAndKeepsTheSpaceAfterIt) {
    const float kerning = font->Kerning('7', '.', 64);
    // Without a kerning value the two strings would be spaced alike and the comparison would prove
    // nothing.
    if (kerning == 0.0f) {
        GTEST_SKIP() << "this font does not kern 7 and a full stop";
    }
    // The same pixel size as in `Lay`, so these advances and offsets are the ones the layout used.
    FontAtlas& atlas = font->Atlas(64);
    struct Placement {
        float stop;  // where the full stop's advance starts
        float name;  // where the name's advance starts
    };
    // Returns plain numbers because the second call rebuilds the layout. Five characters give four
    // glyphs, as the space places none, so index 2 is the full stop and 3 the "A". Subtracting a
    // glyph's offset turns its drawn position back into the point where its advance starts.
    auto place = [&](const std::string& text) {
        const auto& glyphs = Lay(text, {{0, 0}, {5000, 200}}).Glyphs();
        EXPECT_EQ(glyphs.size(), 4u) << text;
        return Placement{glyphs[2].position.x - atlas.Glyph('.').offset.x,
                         glyphs[3].position.x - atlas.Glyph('A').offset.x};
    };
    const Placement kerned = place("#7. A");
    const Placement plain = place("#1. A");
    const float hash = atlas.Glyph('#').advance;
    EXPECT_NEAR(kerned.stop, hash + atlas.Glyph('7').advance + kerning, 1e-3f);
    EXPECT_NEAR(plain.stop, hash + atlas.Glyph('1').advance, 1e-3f);
    const float stopAndSpace = atlas.Glyph('.').advance + atlas.Glyph(' ').advance;
    // Kerning has to shift the full stop and all that follows by the same amount. If it moved the
    // stop alone, this gap would come out wider than in the plain string.
    EXPECT_NEAR(kerned.name - kerned.stop, stopAndSpace, 1e-3f);
    EXPECT_NEAR(plain.name - plain.stop, stopAndSpace, 1e-3f);
    EXPECT_NEAR(WidthOf("7."), atlas.Glyph('7').advance + kerning + atlas.Glyph('.').advance,
                1e-3f);
}

TEST_F(TextLayoutTest, LatinOneGlyphsAreDrawnAndMissingOnesStillShow) {
    FontAtlas& atlas = font->Atlas(40);
    for (uint32_t codepoint : {0xE9u, 0xFCu, 0xDFu, 0xC5u}) {  // é ü ß Å
        EXPECT_NE(atlas.Glyph(codepoint).page, nullptr) << codepoint;
    }
    const GlyphInfo& missing = atlas.Glyph(0x4E2Du);  // a Han character neither font has
    EXPECT_GT(missing.advance, 0.0f) << "drawn as the missing-glyph box, not dropped";
    // A space has no page because there is nothing to draw, yet it still moves the text on by its
    // advance.
    EXPECT_EQ(atlas.Glyph(' ').page, nullptr);
    EXPECT_GT(atlas.Glyph(' ').advance, 0.0f);
    EXPECT_EQ(atlas.PageCount(), 1);
}

TEST_F(TextLayoutTest, GlyphsAreMadeOnceAndShareAPage) {
    FontAtlas& atlas = font->Atlas(30);
    // Comparing addresses shows that a repeated lookup returns the stored glyph, not a second
    // copy.
    const GlyphInfo* first = &atlas.Glyph('Q');
    EXPECT_EQ(&atlas.Glyph('Q'), first);
    EXPECT_EQ(&font->Atlas(30), &atlas);
    EXPECT_NE(&font->Atlas(31), &atlas) << "one atlas per pixel size";
    EXPECT_EQ(Font::Load(font->Name()), font) << "fonts are shared by name";
}

TEST_F(TextLayoutTest, TheDefaultIsTheShippedComfortaaWithDejaVuForWhatItLacks) {
    EXPECT_EQ(font->Name(), Font::kDefaultFont);
    ASSERT_NE(font->Fallback(), nullptr);
    EXPECT_EQ(font->Fallback()->Name(), Font::kFallbackFont);
    const uint32_t star = 0x2605;  // "★": DejaVu has it, Comfortaa does not
    // `HasGlyph` answers for the font itself and does not look in its fallback; otherwise this
    // would be true.
    EXPECT_FALSE(font->HasGlyph(star));
    EXPECT_TRUE(font->Fallback()->HasGlyph(star));
}

TEST_F(TextLayoutTest, AMissingFontFileIsReportedOnceByName) {
    LogCapture log;
    EXPECT_EQ(Font::Load("assets/fonts/NoSuchTitle.ttf"), nullptr);
    // The second attempt fails again but adds no line, so three failed loads leave two lines in
    // the log.
    EXPECT_EQ(Font::Load("assets/fonts/NoSuchTitle.ttf"), nullptr);
    EXPECT_EQ(Font::Load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"), nullptr)
        << "the system's fonts are never read";
    const std::vector<std::string> lines = log.Texts();
    ASSERT_EQ(lines.size(), 2u);
    // `rfind` with position 0 can match only at the start, which makes this a prefix test; the
    // rest of the message is left open.
    EXPECT_EQ(lines[0].rfind("Font: assets/fonts/NoSuchTitle.ttf: cannot be read", 0), 0u)
        << lines[0];
    EXPECT_NE(lines[1].find("not a plain name"), std::string::npos) << lines[1];
}

TEST(Utf8Test, DecodesAndRemovesWholeCharacters) {
    std::string text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";  // a é € 😀
    // Each call moves `at` past the character it read, by 1, 2, 3 and 4 bytes here, so the order
    // of these calls matters.
    std::size_t at = 0;
    EXPECT_EQ(DecodeUtf8(text, at), 'a');
    EXPECT_EQ(DecodeUtf8(text, at), 0xE9u);
    EXPECT_EQ(DecodeUtf8(text, at), 0x20ACu);
    EXPECT_EQ(DecodeUtf8(text, at), 0x1F600u);
    EXPECT_EQ(at, text.size());
    EXPECT_EQ(Utf8Length(text), 4u);

    // In turn: a lead byte alone, a continuation byte alone, a three-byte sequence cut short, an
    // overlong form and an encoded surrogate.
    for (const char* malformed : {"\xC3", "\x80", "\xE2\x82", "\xC0\xAF", "\xED\xA0\x80"}) {
        std::string bad = malformed;
        std::size_t i = 0;
        EXPECT_EQ(DecodeUtf8(bad, i), 0xFFFDu) << "malformed input reads as the replacement";
        // Malformed input must still move the index on, or a loop decoding to the end of the
        // string would never finish.
        EXPECT_GT(i, 0u);
    }

    // Removes the last character with all its bytes: four here, then three and two in the calls
    // below.
    PopUtf8(text);
    EXPECT_EQ(text, "a\xC3\xA9\xE2\x82\xAC");
    PopUtf8(text);
    PopUtf8(text);
    EXPECT_EQ(text, "a");
    std::string encoded;
    // Encoded text is added to what the string already holds, so the four-byte character stays in
    // front of the two-byte one.
    AppendUtf8(encoded, 0x1F600);
    AppendUtf8(encoded, 0xE9);
    EXPECT_EQ(encoded, "\xF0\x9F\x98\x80\xC3\xA9");
}

}  // namespace
}  // namespace uitest
