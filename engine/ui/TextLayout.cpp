/*
 * Turns a UTF-8 string into positioned glyphs in three passes that must run in order: characters
 * become items with scaled advances, items are split into index ranges, one a line, and ranges
 * become aligned lines and glyphs. Each pass clears its own output and reads what the one before
 * left in the member vectors, so a layout can be rebuilt in place. The font metrics are scaled
 * first because placing needs them. Placed glyphs point at the atlas's own glyph records rather
 * than copying them.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>

#include "engine/ui/FontAtlas.h"
#include "engine/ui/Utf8.h"

namespace engine {

namespace {

// Slack in canvas units, so rounding in the summed advances does not wrap a line exactly as wide
// as the rectangle.
constexpr float kFitTolerance = 0.01f;
// What a short text needs: characters (items and glyphs) and lines (ranges and lines).
constexpr std::size_t kShortTextCharacters = 16;
constexpr std::size_t kShortTextLines = 2;

bool IsHorizontalLeft(TextAnchor anchor) {
    return anchor == TextAnchor::UpperLeft || anchor == TextAnchor::MiddleLeft ||
           anchor == TextAnchor::LowerLeft;
}

bool IsHorizontalRight(TextAnchor anchor) {
    return anchor == TextAnchor::UpperRight || anchor == TextAnchor::MiddleRight ||
           anchor == TextAnchor::LowerRight;
}

bool IsUpper(TextAnchor anchor) {
    return anchor == TextAnchor::UpperLeft || anchor == TextAnchor::UpperCenter ||
           anchor == TextAnchor::UpperRight;
}

bool IsLower(TextAnchor anchor) {
    return anchor == TextAnchor::LowerLeft || anchor == TextAnchor::LowerCenter ||
           anchor == TextAnchor::LowerRight;
}

}  // namespace

TextLayout::TextLayout() {
    items_.reserve(kShortTextCharacters);
    glyphs_.reserve(kShortTextCharacters);
    ranges_.reserve(kShortTextLines);
    lines_.reserve(kShortTextLines);
}

void TextLayout::Build(FontAtlas& atlas, std::string_view utf8, const Settings& settings) {
    float unitsPerPixel = settings.unitsPerPixel;
    atlas_ = &atlas;
    unitsPerPixel_ = unitsPerPixel;
    ascent_ = atlas.Ascent() * unitsPerPixel;
    descent_ = atlas.Descent() * unitsPerPixel;
    lineHeight_ = atlas.LineHeight() * unitsPerPixel;
    Shape(atlas, utf8, unitsPerPixel);
    BreakLines(settings.rect.size.x, settings.wrap);
    Place(settings);
}

float TextLayout::Width() const {
    float width = 0.0f;
    for (const Line& line : lines_) {
        width = std::max(width, line.width);
    }
    return width;
}

void TextLayout::Shape(FontAtlas& atlas, std::string_view utf8, float unitsPerPixel) {
    items_.clear();
    const GlyphInfo* previous = nullptr;
    uint32_t previousCodepoint = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        uint32_t codepoint = DecodeUtf8(utf8, i);
        // Dropped without touching `previous`, so "\r\n" makes one line break.
        if (codepoint == '\r') {
            continue;
        }
        // The break stays as an item without glyph or advance; clearing `previous` stops kerning
        // across it.
        if (codepoint == '\n') {
            items_.push_back({codepoint, nullptr, 0.0f});
            previous = nullptr;
            continue;
        }
        const GlyphInfo& glyph = atlas.Glyph(codepoint);
        // A kerning pair moves this glyph, and so everything after it, closer to the previous
        // one: it belongs to the previous advance ("7." tucks the full stop under the 7 and
        // keeps the space after it whole).
        if (previous) {
            items_.back().advance +=
                atlas.Kerning(*previous, previousCodepoint, glyph, codepoint) * unitsPerPixel;
        }
        items_.push_back({codepoint, &glyph, glyph.advance * unitsPerPixel});
        previous = &glyph;
        previousCodepoint = codepoint;
    }
}

float TextLayout::RangeWidth(int first, int end) const {
    float width = 0.0f;
    for (int i = first; i < end; ++i) {
        width += items_[i].advance;
    }
    return width;
}

// Greedy breaking. With a width of 100 and advances of 20, "aaa bbb" overflows at the second b
// (120): the ranges become {0, 3} and {4, 7}.
void TextLayout::BreakLines(float maxWidth, bool wrap) {
    ranges_.clear();
    int count = static_cast<int>(items_.size());
    int lineStart = 0;
    int lastSpace = -1;
    float width = 0.0f;
    for (int i = 0; i < count; ++i) {
        uint32_t codepoint = items_[i].codepoint;
        if (codepoint == '\n') {
            ranges_.push_back({lineStart, i});
            lineStart = i + 1;
            lastSpace = -1;
            width = 0.0f;
            continue;
        }
        bool overflows = width + items_[i].advance > maxWidth + kFitTolerance;
        // A space never starts a new line, and `i > lineStart` keeps at least one character on
        // each wrapped line, even one wider than the rectangle.
        if (wrap && codepoint != ' ' && i > lineStart && overflows) {
            if (lastSpace > lineStart) {
                // The space at the break belongs to neither line.
                ranges_.push_back({lineStart, lastSpace});
                lineStart = lastSpace + 1;
            } else {
                // Without a space after the line's first character, the word itself is split
                // before this character.
                ranges_.push_back({lineStart, i});
                lineStart = i;
            }
            lastSpace = -1;
            // Characters after the space have already moved to the new line, so their width is
            // counted again; after a split word this is 0.
            width = RangeWidth(lineStart, i);
        }
        if (codepoint == ' ') {
            lastSpace = i;
        }
        width += items_[i].advance;
    }
    // Added even when empty, so an empty text still has one line and a caret position.
    ranges_.push_back({lineStart, count});
}

void TextLayout::Place(const Settings& settings) {
    glyphs_.clear();
    lines_.clear();
    const UiRect& rect = settings.rect;
    float step = lineHeight_ * settings.lineSpacing;
    auto lineCount = static_cast<float>(ranges_.size());
    height_ = ascent_ - descent_ + (lineCount - 1) * step;

    // y grows upwards; `top` is the upper edge of the whole block, which may overflow the
    // rectangle.
    float top = rect.Max().y;
    if (IsLower(settings.anchor)) {
        top = rect.Min().y + height_;
    } else if (!IsUpper(settings.anchor)) {
        top = rect.Center().y + height_ * 0.5f;
    }

    for (std::size_t k = 0; k < ranges_.size(); ++k) {
        auto [first, end] = ranges_[k];
        int visibleEnd = end;
        // Trailing spaces would push right-aligned or centred text off its place.
        while (visibleEnd > first && items_[visibleEnd - 1].codepoint == ' ') {
            --visibleEnd;
        }
        float width = RangeWidth(first, visibleEnd);
        float baseline = top - ascent_ - static_cast<float>(k) * step;
        float left = rect.Min().x;
        if (IsHorizontalRight(settings.anchor)) {
            left = rect.Max().x - width;
        } else if (!IsHorizontalLeft(settings.anchor)) {
            left = rect.Center().x - width * 0.5f;
        }

        Line line{static_cast<int>(glyphs_.size()), 0, width, baseline, left};
        float pen = left;
        // Runs to `end`, not `visibleEnd`, so the caret position in `end_` counts trailing spaces.
        for (int i = first; i < end; ++i) {
            const GlyphInfo* glyph = items_[i].glyph;
            if (glyph && glyph->page) {
                Vec2 position{pen + glyph->offset.x * settings.unitsPerPixel,
                              baseline + glyph->offset.y * settings.unitsPerPixel};
                glyphs_.push_back(
                    {glyph, position, glyph->size * settings.unitsPerPixel, items_[i].codepoint});
            }
            pen += items_[i].advance;
        }
        line.glyphCount = static_cast<int>(glyphs_.size()) - line.firstGlyph;
        lines_.push_back(line);
        end_ = {pen, baseline};
    }
}

}  // namespace engine
