#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class Font;

// A UTF-8 text laid out in its rectangle, drawn from the glyph atlas of its font at the size it
// covers on screen. Lines break at '\n', and at spaces when `Wrap` is on; text that does not fit
// overflows the rectangle, unless `ShrinkToFit` is on: then a text without wrapping whose widest
// line is wider than the rectangle is drawn at the smaller size that fits (a long name in a
// row, a large number in a counter), or, with `CutToFit` on, is drawn at its own size with as
// many characters as fit followed by "…" (names in rows that keep one text size). An outline or
// a drop shadow can be drawn under the glyphs.
class Text : public Graphic {
public:
    enum class Effect { None, Shadow, Outline };

    const std::string& GetText() const { return text_; }
    void SetText(std::string text);

    // Null uses Font::Default().
    const std::shared_ptr<Font>& GetFont() const { return font_; }
    void SetFont(std::shared_ptr<Font> font);
    // Pixels per em at the canvas's reference size (canvas units).
    float FontSize() const { return fontSize_; }
    void SetFontSize(float size);
    TextAnchor Alignment() const { return alignment_; }
    void SetAlignment(TextAnchor alignment);
    bool Wrap() const { return wrap_; }
    void SetWrap(bool wrap);
    float LineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float spacing);
    bool ShrinkToFit() const { return shrinkToFit_; }
    void SetShrinkToFit(bool shrink);
    bool CutToFit() const { return cutToFit_; }
    void SetCutToFit(bool cut);
    // What the last layout shows: the text, or its cut form ending in "…".
    const std::string& LaidOutText() const { return cutToFit_ ? laidOutText_ : text_; }

    // An outline `distance` canvas units wide (the larger of its two sides; drawn from the
    // atlas's outlined glyphs, at most FontAtlas::kMaxOutlineQuarters / 4 raster pixels) or a
    // shadow (one copy of the glyphs moved by `distance`), in `color`.
    void SetEffect(Effect effect, const Vec4& color = {0, 0, 0, 0.5f},
                   const Vec2& distance = {2, -2});
    Effect GetEffect() const { return effect_; }
    const Vec4& EffectColor() const { return effectColor_; }

    // The layout for `space` (rebuilt only when the text, its settings, the rectangle or the
    // raster size changed). Null when no font can be loaded.
    const TextLayout* Layout(const UiSpace& space);
    // The size the last layout was made at: FontSize(), or less where it was shrunk to fit.
    float LaidOutFontSize() const { return laidOutFontSize_; }

    void Paint(UiPainter& painter, const UiSpace& space, float groupAlpha) override;

private:
    void PaintGlyphs(UiPainter& painter, const Affine2D& toScreen, const Vec2& offset,
                     const Vec4& color) const;
    void PaintOutline(UiPainter& painter, const Affine2D& toScreen, Vec4 color) const;
    void BuildLayout(Font& font, float fontSize, int pixelSize, const UiRect& rect,
                     std::string_view text);
    void CutLayoutToFit(Font& font, int pixelSize, const UiRect& rect);
    void ShrinkLayoutToFit(Font& font, int pixelSize, float rasterScale, const UiRect& rect);

    std::string text_;
    std::shared_ptr<Font> font_;
    float fontSize_ = 48.0f;
    TextAnchor alignment_ = TextAnchor::MiddleCenter;
    bool wrap_ = false;
    float lineSpacing_ = 1.0f;
    bool shrinkToFit_ = false;
    bool cutToFit_ = false;
    std::string laidOutText_;
    Effect effect_ = Effect::None;
    Vec4 effectColor_{0, 0, 0, 0.5f};
    Vec2 effectDistance_{2, -2};

    TextLayout layout_;
    bool layoutValid_ = false;
    UiRect layoutRect_;
    const Font* layoutFont_ = nullptr;
    // The pixel size the text asked for at the last layout (before any shrinking).
    int layoutPixelSize_ = 0;
    float laidOutFontSize_ = 0.0f;
};

}  // namespace engine
