#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Font.h"
#include "engine/ui/FontAtlas.h"
#include "engine/ui/UiPainter.h"

namespace engine {

void Text::SetText(std::string text) {
    if (text != text_) {
        text_ = std::move(text);
        layoutValid_ = false;
    }
}

void Text::SetFont(std::shared_ptr<Font> font) {
    font_ = std::move(font);
    layoutValid_ = false;
}

void Text::SetFontSize(float size) {
    fontSize_ = std::max(size, 1.0f);
    layoutValid_ = false;
}

void Text::SetAlignment(TextAnchor alignment) {
    alignment_ = alignment;
    layoutValid_ = false;
}

void Text::SetWrap(bool wrap) {
    wrap_ = wrap;
    layoutValid_ = false;
}

void Text::SetLineSpacing(float spacing) {
    lineSpacing_ = spacing;
    layoutValid_ = false;
}

void Text::SetShrinkToFit(bool shrink) {
    shrinkToFit_ = shrink;
    layoutValid_ = false;
}

void Text::SetCutToFit(bool cut) {
    cutToFit_ = cut;
    layoutValid_ = false;
}

void Text::SetEffect(Effect effect, const Vec4& color, const Vec2& distance) {
    effect_ = effect;
    effectColor_ = color;
    effectDistance_ = distance;
}

const TextLayout* Text::Layout(const UiSpace& space) {
    Font* font = font_ ? font_.get() : Font::Default().get();
    if (!font) {
        return nullptr;
    }
    const int pixelSize = std::max(1, static_cast<int>(std::lround(fontSize_ * space.rasterScale)));
    if (!layoutValid_ || layoutFont_ != font || layoutPixelSize_ != pixelSize ||
        !(layoutRect_ == space.rect)) {
        BuildLayout(*font, fontSize_, pixelSize, space.rect, text_);
        if (cutToFit_ && !wrap_ && space.rect.size.x > 0.0f) {
            CutLayoutToFit(*font, pixelSize, space.rect);
        } else if (shrinkToFit_ && !wrap_ && space.rasterScale > 0.0f && space.rect.size.x > 0.0f) {
            ShrinkLayoutToFit(*font, pixelSize, space.rasterScale, space.rect);
        }
        layoutValid_ = true;
        layoutFont_ = font;
        layoutPixelSize_ = pixelSize;
        layoutRect_ = space.rect;
    }
    return &layout_;
}

void Text::BuildLayout(Font& font, float fontSize, int pixelSize, const UiRect& rect,
                       std::string_view text) {
    TextLayout::Settings settings;
    settings.rect = rect;
    settings.anchor = alignment_;
    settings.unitsPerPixel = fontSize / static_cast<float>(pixelSize);
    settings.wrap = wrap_;
    settings.lineSpacing = lineSpacing_;
    layout_.Build(font.Atlas(pixelSize), text, settings);
    laidOutFontSize_ = fontSize;
}

// The smaller size is a whole number of pixels, so its glyphs are as sharp as any. Advances
// round to whole pixels too, so a size worked out from one width can still come out a little
// wide: each further pass steps down at least one pixel.
void Text::ShrinkLayoutToFit(Font& font, int pixelSize, float rasterScale, const UiRect& rect) {
    for (int pass = 0; pass < 4 && layout_.Width() > rect.size.x && pixelSize > 1; ++pass) {
        const float fitting = laidOutFontSize_ * rect.size.x / layout_.Width();
        pixelSize =
            std::clamp(static_cast<int>(std::floor(fitting * rasterScale)), 1, pixelSize - 1);
        BuildLayout(font, static_cast<float>(pixelSize) / rasterScale, pixelSize, rect, text_);
    }
}

// Drops whole characters (UTF-8 sequences) from the end until the rest and "…" fit; a text
// that fits is shown whole. Laid out again only when the text or its place changed.
void Text::CutLayoutToFit(Font& font, int pixelSize, const UiRect& rect) {
    laidOutText_ = text_;
    std::size_t keep = text_.size();
    while (layout_.Width() > rect.size.x && keep > 0) {
        do {
            --keep;
        } while (keep > 0 && (static_cast<unsigned char>(text_[keep]) & 0xC0) == 0x80);
        laidOutText_ = text_.substr(0, keep) + "\u2026";
        BuildLayout(font, fontSize_, pixelSize, rect, laidOutText_);
    }
}

void Text::Paint(UiPainter& painter, const UiSpace& space, float groupAlpha) {
    Vec4 color = DrawColor(groupAlpha);
    if (color.w <= 0.0f || text_.empty() || !Layout(space)) {
        return;
    }
    Vec4 effectColor = effectColor_;
    effectColor.w *= color.w;
    if (effect_ == Effect::Shadow) {
        PaintGlyphs(painter, space.toScreen, effectDistance_, effectColor);
    } else if (effect_ == Effect::Outline) {
        PaintOutline(painter, space.toScreen, effectColor);
    }
    PaintGlyphs(painter, space.toScreen, {0, 0}, color);
}

// One quad a glyph: its outlined form from the atlas (FontAtlas::OutlinedGlyph), as wide in
// raster pixels as the effect's distance is in canvas units at the size the text was laid out.
// The outline used to be eight copies of the glyph moved that far in eight directions; those
// overlapped three deep over most of the ring around the glyph (and up to eight under the
// glyph, which shows through a fading one), so a translucent colour is painted as three layers
// of it would be, which keeps the ring as dark as it was.
void Text::PaintOutline(UiPainter& painter, const Affine2D& toScreen, Vec4 color) const {
    FontAtlas* atlas = layout_.Atlas();
    const float unitsPerPixel = layout_.UnitsPerPixel();
    if (!atlas || unitsPerPixel <= 0.0f) {
        return;
    }
    const Vec2 distance = glm::abs(effectDistance_);
    const float quarters = std::max(distance.x, distance.y) / unitsPerPixel * 4.0f;
    const int radiusQuarters = static_cast<int>(
        std::lround(std::min(quarters, static_cast<float>(FontAtlas::kMaxOutlineQuarters))));
    const float clear = 1.0f - color.w;
    color.w = 1.0f - clear * clear * clear;
    painter.BeginGlyphs(color);
    for (const TextLayout::PlacedGlyph& placed : layout_.Glyphs()) {
        const GlyphInfo& glyph = *placed.glyph;
        const GlyphInfo& outline = atlas->OutlinedGlyph(placed.codepoint, radiusQuarters);
        const Vec2 position = placed.position + (outline.offset - glyph.offset) * unitsPerPixel;
        painter.GlyphRect(toScreen, {position, outline.size * unitsPerPixel}, *outline.page,
                          outline.uvMin, outline.uvMax);
    }
    painter.EndGlyphs();
}

void Text::PaintGlyphs(UiPainter& painter, const Affine2D& toScreen, const Vec2& offset,
                       const Vec4& color) const {
    painter.BeginGlyphs(color);
    for (const TextLayout::PlacedGlyph& placed : layout_.Glyphs()) {
        const GlyphInfo& glyph = *placed.glyph;
        painter.GlyphRect(toScreen, {placed.position + offset, placed.size}, *glyph.page,
                          glyph.uvMin, glyph.uvMax);
    }
    painter.EndGlyphs();
}

}  // namespace engine
