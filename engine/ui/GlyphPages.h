#pragma once

#include <memory>
#include <vector>

namespace engine {

class Texture;

// The RGBA textures that the glyphs of every font and pixel size are packed into, in shelves
// (white, coverage in alpha). Each page also carries the shape tiles (see ShapeTiles) in its
// top-left corner, so text of any size and the solid shapes around it draw from one texture:
// a whole overlay stays one batch until the first page is full.
class GlyphPages {
public:
    static constexpr int kPageSize = 1024;

    // The pages of this process, which every FontAtlas and UiPainter use. Made on first use and
    // kept until the process ends (glyphs of a font that is gone keep their place).
    static GlyphPages& Shared();

    GlyphPages() = default;
    GlyphPages(const GlyphPages&) = delete;
    GlyphPages& operator=(const GlyphPages&) = delete;

    // A place for a width x height bitmap (with a pixel of padding), opening a new page when the
    // last one is full. *x, *y is the bitmap's top-left pixel on the returned page.
    Texture& Reserve(int width, int height, int* x, int* y);
    // The first page, opened if there is none yet: what shapes use before any glyph is drawn.
    const Texture& First();

    int Count() const { return static_cast<int>(pages_.size()); }

private:
    void AddPage(int minimumSize);

    std::vector<std::shared_ptr<Texture>> pages_;
    // Shelf packing on the last page.
    int shelfX_ = 0;
    int shelfY_ = 0;
    int shelfHeight_ = 0;
};

}  // namespace engine
