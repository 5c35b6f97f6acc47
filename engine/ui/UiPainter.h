#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/Affine2D.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Texture;

// Turns UI shapes into the draw list's triangles. Shapes are given in an element's own space
// and mapped to the screen by the element's map, so rotation and scale apply to everything.
//
// Solid shapes use the shape tiles (see ShapeTiles) of whichever UI texture the list is drawing
// with at that moment (a glyph page; see GlyphPages), so a screen of panels, buttons and labels
// in any font sizes is one or two draw commands.
class UiPainter {
public:
    UiPainter();
    ~UiPainter();
    UiPainter(const UiPainter&) = delete;
    UiPainter& operator=(const UiPainter&) = delete;

    // Starts a frame's painting into `list` (which the caller has cleared or is appending to).
    void Begin(DrawList2D& list);

    void FillRect(const Affine2D& toScreen, const UiRect& rect, const Vec4& color);
    // uvMin is the texture's top-left coordinate for the rectangle's top-left corner.
    void TexturedRect(const Affine2D& toScreen, const UiRect& rect, const Vec4& color,
                      const Texture& texture, const Vec2& uvMin, const Vec2& uvMax);
    // A text's glyphs in one colour: a GlyphRect for each, from an atlas page (a texture that
    // carries the shape tiles), between BeginGlyphs and EndGlyphs. They are the quads a
    // TexturedRect each would make, handed to the list a page's run at a time, which costs far
    // less than one shape at a time for the hundreds of glyphs (and outline copies) of a HUD.
    void BeginGlyphs(const Vec4& color);
    void GlyphRect(const Affine2D& toScreen, const UiRect& rect, const Texture& page,
                   const Vec2& uvMin, const Vec2& uvMax);
    void EndGlyphs();
    // Corners rounded with `radius` (limited to half the shorter side), anti-aliased.
    void RoundedRect(const Affine2D& toScreen, const UiRect& rect, float radius, const Vec4& color);
    // A soft shadow under a rounded rectangle: `blur` units of fade outside its edge.
    void SoftShadow(const Affine2D& toScreen, const UiRect& rect, float radius, float blur,
                    const Vec4& color);
    // A convex polygon, drawn as a fan around points[0]. Texture coordinates are mapped
    // linearly from `mapRect` onto [uvMin, uvMax]; with no texture it is solid.
    void Fan(const Affine2D& toScreen, const Vec2* points, int count, const UiRect& mapRect,
             const Vec4& color, const Texture* texture, const Vec2& uvMin, const Vec2& uvMax);

    // Later shapes are clipped to `screenRect` (screen pixels), within any clip already pushed,
    // until the matching PopClip.
    void PushClip(const UiRect& screenRect);
    void PopClip();

    // The UI texture that solid shapes use now: the glyph page last drawn with (the batch that is
    // most likely open), else the first glyph page. Every page carries the shape tiles.
    const Texture& TileTexture() const;
    // Texture coordinates of a pixel position of the shape tiles in `texture`.
    static Vec2 TileUv(const Texture& texture, const Vec2& pixel);

private:
    void NineSlice(const Affine2D& toScreen, const float xs[4], const float ys[4],
                   const Vec2& tileCenter, const Vec4& color);

    void FlushGlyphs();

    DrawList2D* list_ = nullptr;
    const Texture* lastTileTexture_ = nullptr;
    // The glyph run being gathered: its corners (room made once; a longer run goes to the list
    // in parts; the first glyphCorners_ are the run's), its page and its packed colour.
    std::vector<Vertex2D> glyphRun_;
    std::size_t glyphCorners_ = 0;
    const Texture* glyphPage_ = nullptr;
    uint32_t glyphRgba_ = 0;
};

}  // namespace engine
