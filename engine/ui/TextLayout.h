#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/UiRect.h"

namespace engine {

class FontAtlas;
struct GlyphInfo;

// The lines and glyph positions of a text in its rectangle. Units are the rectangle's (canvas
// units); the atlas's pixels are converted with `unitsPerPixel`. The vectors are kept between
// builds, so laying out again allocates nothing once warm.
class TextLayout {
public:
    // Makes room for a short text (a count, a "+3", a label) up front, so that a text made ahead
    // and first laid out while a level plays allocates nothing then.
    TextLayout();

    struct Settings {
        UiRect rect;
        TextAnchor anchor = TextAnchor::UpperLeft;
        // Canvas units per atlas pixel (font size / atlas pixel size).
        float unitsPerPixel = 1.0f;
        // Break lines at spaces (or inside a word too long for a line) to fit the width.
        bool wrap = false;
        // Multiplies the distance between baselines.
        float lineSpacing = 1.0f;
    };

    struct PlacedGlyph {
        const GlyphInfo* glyph;
        // The bitmap's lower-left corner.
        Vec2 position;
        Vec2 size;
        // What the atlas knows the glyph by (for its outlined form, FontAtlas::OutlinedGlyph).
        uint32_t codepoint;
    };

    struct Line {
        int firstGlyph;
        int glyphCount;
        // Without trailing spaces: what alignment uses.
        float width;
        float baseline;
        float left;
    };

    void Build(FontAtlas& atlas, std::string_view utf8, const Settings& settings);

    // Glyphs with a bitmap (spaces are not listed).
    const std::vector<PlacedGlyph>& Glyphs() const { return glyphs_; }
    const std::vector<Line>& Lines() const { return lines_; }
    // The widest line.
    float Width() const;
    // From the first line's ascent to the last line's descent.
    float Height() const { return height_; }
    float LineHeight() const { return lineHeight_; }
    // Where a caret after the last character stands: x, and the baseline of the last line.
    Vec2 EndPosition() const { return end_; }
    float Ascent() const { return ascent_; }
    float Descent() const { return descent_; }
    // The atlas the glyphs come from and its pixel size in canvas units, as of the last Build.
    FontAtlas* Atlas() const { return atlas_; }
    float UnitsPerPixel() const { return unitsPerPixel_; }

private:
    struct Item {
        uint32_t codepoint;
        const GlyphInfo* glyph;
        // Advance including the kerning with the next character.
        float advance;
    };

    void Shape(FontAtlas& atlas, std::string_view utf8, float unitsPerPixel);
    void BreakLines(float maxWidth, bool wrap);
    void Place(const Settings& settings);
    float RangeWidth(int first, int end) const;

    std::vector<Item> items_;
    // A line as a range of items, [first, end).
    struct Range {
        int first;
        int end;
    };
    std::vector<Range> ranges_;
    std::vector<PlacedGlyph> glyphs_;
    std::vector<Line> lines_;
    float ascent_ = 0.0f;
    float descent_ = 0.0f;
    float lineHeight_ = 0.0f;
    float height_ = 0.0f;
    Vec2 end_{0, 0};
    FontAtlas* atlas_ = nullptr;
    float unitsPerPixel_ = 1.0f;
};

}  // namespace engine
