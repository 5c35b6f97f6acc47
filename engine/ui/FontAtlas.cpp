#include "engine/ui/FontAtlas.h"

#include "engine/render/Texture.h"
#include "engine/ui/Font.h"
#include "engine/ui/GlyphPages.h"

namespace engine {

namespace {

// Room in the glyph table for a size's digits, letters and signs, so the table is not rehashed
// while a level shows its first glyphs.
constexpr std::size_t kReservedGlyphs = 128;

}  // namespace

FontAtlas::FontAtlas(const Font& font, int pixelSize, Arena* memory)
    : font_(font), pixelSize_(pixelSize), glyphs_(ArenaAllocator<GlyphEntry>(memory)) {
    glyphs_.reserve(kReservedGlyphs);
    float lineGap = 0.0f;
    font_.VerticalMetrics(pixelSize_, &ascent_, &descent_, &lineGap);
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
    glyph.offset = {static_cast<float>(offsetX), static_cast<float>(-(offsetY + height))};
    glyph.uvMin = Vec2{static_cast<float>(x), static_cast<float>(y)} / pageSize;
    glyph.uvMax = Vec2{static_cast<float>(x + width), static_cast<float>(y + height)} / pageSize;
    return glyph;
}

}  // namespace engine
