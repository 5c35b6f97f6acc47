#pragma once

#include <cstdint>
#include <unordered_map>

#include "engine/core/Arena.h"
#include "engine/core/Math.h"

namespace engine {

class Font;
class Texture;

// Where one glyph lies in an atlas and how to place it. Pixels; y grows upwards.
struct GlyphInfo {
    // From the pen position on the baseline to the bitmap's lower-left corner.
    Vec2 offset{0, 0};
    Vec2 size{0, 0};
    // Texture coordinates of the bitmap's top-left and bottom-right corners.
    Vec2 uvMin{0, 0};
    Vec2 uvMax{0, 0};
    float advance = 0.0f;
    // The font that drew it (the atlas's own, or its fallback), for kerning.
    const Font* source = nullptr;
    const Texture* page = nullptr;
};

// The glyphs of one font at one pixel size, rasterised on first use into the shared glyph pages
// (see GlyphPages), so shapes and text of every font and size share batches.
// A glyph the font lacks comes from its fallback font, or is drawn as the font's missing-glyph
// box.
class FontAtlas {
public:
    // The glyph entries come from `memory` (the font's).
    FontAtlas(const Font& font, int pixelSize, Arena* memory);
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    int PixelSize() const { return pixelSize_; }
    float Ascent() const { return ascent_; }
    float Descent() const { return descent_; }
    // Baseline to baseline.
    float LineHeight() const { return lineHeight_; }

    const GlyphInfo& Glyph(uint32_t codepoint);
    // Extra advance between two glyphs drawn one after the other.
    float Kerning(const GlyphInfo& left, uint32_t leftCodepoint, const GlyphInfo& right,
                  uint32_t rightCodepoint) const;

    // The largest outline OutlinedGlyph draws, in quarter pixels (8 pixels): a wider one is
    // drawn this wide.
    static constexpr int kMaxOutlineQuarters = 32;
    // The glyph grown by an outline `radiusQuarters` / 4 pixels wide all round: its coverage
    // spread over a disc of that radius (each pixel takes the most coverage within the disc,
    // the disc's own rim smoothed over a pixel), in a bitmap grown by the outline on each side,
    // rasterised on first use at each width and kept. Painted under the glyph in the outline's
    // colour, it is the whole outline in one quad.
    const GlyphInfo& OutlinedGlyph(uint32_t codepoint, int radiusQuarters);

    // The glyph pages in use, shared with every other atlas.
    int PageCount() const;

private:
    GlyphInfo Rasterize(uint32_t codepoint);
    GlyphInfo RasterizeOutline(const GlyphInfo& glyph, int radiusQuarters) const;

    const Font& font_;
    int pixelSize_;
    float ascent_ = 0.0f;
    float descent_ = 0.0f;
    float lineHeight_ = 0.0f;
    using GlyphEntry = std::pair<const uint32_t, GlyphInfo>;
    std::unordered_map<uint32_t, GlyphInfo, std::hash<uint32_t>, std::equal_to<uint32_t>,
                       ArenaAllocator<GlyphEntry>>
        glyphs_;
    // Keyed by the codepoint and the radius in quarter pixels (OutlineKey).
    using OutlineEntry = std::pair<const uint64_t, GlyphInfo>;
    std::unordered_map<uint64_t, GlyphInfo, std::hash<uint64_t>, std::equal_to<uint64_t>,
                       ArenaAllocator<OutlineEntry>>
        outlines_;
};

}  // namespace engine
