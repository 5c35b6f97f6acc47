/*
 * Builds and caches the glyphs of one font at one pixel size. Glyph and OutlinedGlyph look in
 * their own tables first. On a miss, Rasterize copies the font's coverage bitmap into space
 * reserved on the shared GlyphPages, and RasterizeOutline grows an already placed glyph into a
 * second place there. Each entry remembers the font that supplied it, which Kerning relies on. The
 * tables take their memory from the arena given to the constructor, while the pixels live on the
 * shared pages.
 */
#include "engine/ui/FontAtlas.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/Texture.h"
#include "engine/ui/Font.h"
#include "engine/ui/GlyphPages.h"

namespace engine {

namespace {

// Room in the glyph table for a size's digits, letters and signs, so the table is not rehashed
// while a level shows its first glyphs.
constexpr std::size_t kReservedGlyphs = 128;
// Outlines are drawn for titles and labels only: fewer glyphs.
constexpr std::size_t kReservedOutlines = 64;

// The outline's bitmap is grown by this many pixels on each side: the radius and the half pixel
// over which the disc's rim is smoothed, so its border stays clear for filtering.
int OutlineMargin(int radiusQuarters) {
    // Rounds the radius plus half a pixel up to whole pixels, counted in quarters: 6 quarters give
    // 11 / 4 = 2, and 7 quarters give 12 / 4 = 3.
    return (radiusQuarters + 2 + 3) / 4;
}

// How much of a pixel's coverage reaches a pixel (dx, dy) away: all of it inside the disc,
// none outside, and in between over the pixel across its rim.
using DiscWeights = std::array<float, (2 * 9 + 1) * (2 * 9 + 1)>;

// The margin must not exceed 9, the most DiscWeights has room for. Rows are packed with a stride
// of `side`, so a reader must use the same margin. With a radius of 1.5 the weight is 1 at
// distance 1, about 0.59 at the diagonal 1.41 and 0 at distance 2.
void FillDiscWeights(int radiusQuarters, int margin, DiscWeights* weights) {
    const int side = 2 * margin + 1;
    const float radius = static_cast<float>(radiusQuarters) / 4.0f;
    for (int dy = -margin; dy <= margin; ++dy) {
        for (int dx = -margin; dx <= margin; ++dx) {
            const float distance = std::hypot(static_cast<float>(dx), static_cast<float>(dy));
            (*weights)[static_cast<std::size_t>((dy + margin) * side + dx + margin)] =
                std::clamp(radius + 0.5f - distance, 0.0f, 1.0f);
        }
    }
}

uint64_t OutlineKey(uint32_t codepoint, int radiusQuarters) {
    // The radius takes the low 8 bits, so it must stay below 256 for keys to be distinct:
    // codepoint 65 with radius 6 gives 65 * 256 + 6 = 16646.
    return (static_cast<uint64_t>(codepoint) << 8) | static_cast<uint64_t>(radiusQuarters);
}

}  // namespace

FontAtlas::FontAtlas(const Font& font, int pixelSize, Arena* memory)
    : font_(font),
      pixelSize_(pixelSize),
      glyphs_(ArenaAllocator<GlyphEntry>(memory)),
      outlines_(ArenaAllocator<OutlineEntry>(memory)) {
    glyphs_.reserve(kReservedGlyphs);
    outlines_.reserve(kReservedOutlines);
    float lineGap = 0.0f;
    font_.VerticalMetrics(pixelSize_, &ascent_, &descent_, &lineGap);
    // The descent is negative, so subtracting it adds: 30, -8 and a gap of 2 give 40.
    lineHeight_ = ascent_ - descent_ + lineGap;
}

FontAtlas::~FontAtlas() = default;

const GlyphInfo& FontAtlas::Glyph(uint32_t codepoint) {
    auto found = glyphs_.find(codepoint);
    if (found == glyphs_.end()) {
        found = glyphs_.emplace(codepoint, Rasterize(codepoint)).first;
    }
    return found->second;
}

const GlyphInfo& FontAtlas::OutlinedGlyph(uint32_t codepoint, int radiusQuarters) {
    // Clamped before the key is made, so an out-of-range radius shares the entry of the nearest
    // allowed one.
    radiusQuarters = std::clamp(radiusQuarters, 1, kMaxOutlineQuarters);
    const uint64_t key = OutlineKey(codepoint, radiusQuarters);
    auto found = outlines_.find(key);
    if (found == outlines_.end()) {
        found = outlines_.emplace(key, RasterizeOutline(Glyph(codepoint), radiusQuarters)).first;
    }
    return found->second;
}

float FontAtlas::Kerning(const GlyphInfo& left, uint32_t leftCodepoint, const GlyphInfo& right,
                         uint32_t rightCodepoint) const {
    if (left.source != right.source || !left.source) {
        return 0.0f;
    }
    return left.source->Kerning(leftCodepoint, rightCodepoint, pixelSize_);
}

int FontAtlas::PageCount() const {
    return GlyphPages::Shared().Count();
}

GlyphInfo FontAtlas::Rasterize(uint32_t codepoint) {
    const Font* source = &font_;
    if (!font_.HasGlyph(codepoint) && font_.Fallback() && font_.Fallback()->HasGlyph(codepoint)) {
        source = font_.Fallback().get();
    }
    GlyphInfo glyph;
    glyph.source = source;
    glyph.advance = source->Advance(codepoint, pixelSize_);
    int width = 0, height = 0, offsetX = 0, offsetY = 0;
    std::span<const uint8_t> coverage =
        source->Rasterize(codepoint, pixelSize_, &width, &height, &offsetX, &offsetY);
    // Nothing to draw, as for a space: the glyph keeps its advance and source but gets no page,
    // which RasterizeOutline checks for.
    if (coverage.empty()) {
        return glyph;
    }
    int x = 0, y = 0;
    Texture& page = GlyphPages::Shared().Reserve(width, height, &x, &y);
    auto& pixels = page.MutablePixels();
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            std::size_t at = (static_cast<std::size_t>(y + row) * page.Width() + x + column) * 4;
            pixels[at] = pixels[at + 1] = pixels[at + 2] = 255;
            pixels[at + 3] = coverage[static_cast<std::size_t>(row) * width + column];
        }
    }
    page.MarkChanged();
    Vec2 pageSize{static_cast<float>(page.Width()), static_cast<float>(page.Height())};
    glyph.page = &page;
    glyph.size = {static_cast<float>(width), static_cast<float>(height)};
    // The font gives the top edge with y down, while the offset is to the bottom edge with y up:
    // an offsetY of -20 and a height of 24 give -4, four pixels below the baseline.
    glyph.offset = {static_cast<float>(offsetX), static_cast<float>(-(offsetY + height))};
    glyph.uvMin = Vec2{static_cast<float>(x), static_cast<float>(y)} / pageSize;
    glyph.uvMax = Vec2{static_cast<float>(x + width), static_cast<float>(y + height)} / pageSize;
    return glyph;
}

// Grows the glyph's coverage as it lies on its page (so a fallback font's glyph or the
// missing-glyph box is outlined as drawn) into a new place on the pages.
GlyphInfo FontAtlas::RasterizeOutline(const GlyphInfo& glyph, int radiusQuarters) const {
    GlyphInfo outline = glyph;
    if (!glyph.page) {
        return outline;
    }
    const Texture& source = *glyph.page;
    // Rounding recovers the whole pixel position from the fraction; plain truncation could land
    // one pixel short.
    const int sourceX = static_cast<int>(std::lround(glyph.uvMin.x * source.Width()));
    const int sourceY = static_cast<int>(std::lround(glyph.uvMin.y * source.Height()));
    const int width = static_cast<int>(glyph.size.x);
    const int height = static_cast<int>(glyph.size.y);
    const int margin = OutlineMargin(radiusQuarters);
    const int side = 2 * margin + 1;
    DiscWeights weights;
    FillDiscWeights(radiusQuarters, margin, &weights);

    int x = 0, y = 0;
    Texture& page = GlyphPages::Shared().Reserve(width + 2 * margin, height + 2 * margin, &x, &y);
    const std::vector<uint8_t>& in = source.Pixels();
    std::vector<uint8_t>& out = page.MutablePixels();
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            const uint8_t ink =
                in[(static_cast<std::size_t>(sourceY + row) * source.Width() + sourceX + column) *
                       4 +
                   3];
            if (ink == 0) {
                continue;
            }
            for (int dy = 0; dy < side; ++dy) {
                // The grown bitmap is shifted by the margin, so a source pixel's disc, centred at
                // (row + margin, column + margin), begins at (row, column) and needs no
                // subtraction.
                const std::size_t line =
                    static_cast<std::size_t>(y + row + dy) * page.Width() + x + column;
                for (int dx = 0; dx < side; ++dx) {
                    const auto spread = static_cast<uint8_t>(
                        std::lround(ink * weights[static_cast<std::size_t>(dy * side + dx)]));
                    uint8_t& alpha = out[(line + dx) * 4 + 3];
                    // Discs of neighbouring pixels overlap; keeping the largest value instead of a
                    // sum stays within a byte, so 200 followed by 128 remains 200.
                    alpha = std::max(alpha, spread);
                }
            }
        }
    }
    page.MarkChanged();
    const auto grown = static_cast<float>(margin);
    const Vec2 pageSize{static_cast<float>(page.Width()), static_cast<float>(page.Height())};
    outline.page = &page;
    // Moving the corner out by the margin and growing the size by twice that keeps the outline
    // centred on the plain glyph at the same pen position.
    outline.offset = glyph.offset - Vec2{grown, grown};
    outline.size = glyph.size + Vec2{2 * grown, 2 * grown};
    outline.uvMin = Vec2{static_cast<float>(x), static_cast<float>(y)} / pageSize;
    outline.uvMax = Vec2{static_cast<float>(x + width + 2 * margin),
                         static_cast<float>(y + height + 2 * margin)} /
                    pageSize;
    return outline;
}

}  // namespace engine
