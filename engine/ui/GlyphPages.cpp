/*
 * Packs bitmaps left to right along shelves on the newest page, opening another page when a new
 * shelf would run past its bottom edge. Reserve looks only at the last page, so gaps left on
 * earlier ones stay unused. The shelf fields describe that page alone, and AddPage resets them for
 * each page it adds.
 */
#include "engine/ui/GlyphPages.h"

#include <algorithm>

#include "engine/render/Texture.h"
#include "engine/ui/ShapeTiles.h"

namespace engine {

namespace {

constexpr int kPadding = 1;

}  // namespace

GlyphPages& GlyphPages::Shared() {
    static GlyphPages pages;
    return pages;
}

Texture& GlyphPages::Reserve(int width, int height, int* x, int* y) {
    if (pages_.empty()) {
        AddPage(std::max(width, height));
    }
    int pageSize = pages_.back()->Width();
    if (shelfX_ + width + kPadding > pageSize) {
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (shelfY_ + height + kPadding > pageSize) {
        AddPage(std::max(width, height));
    }
    *x = shelfX_ + kPadding;
    *y = shelfY_ + kPadding;
    // The step leaves an empty column between neighbours: a 10-wide bitmap at shelfX_ 0 covers
    // pixels 1 to 10, and the next begins at 12.
    shelfX_ += width + kPadding;
    shelfHeight_ = std::max(shelfHeight_, height + kPadding);
    return *pages_.back();
}

const Texture& GlyphPages::First() {
    if (pages_.empty()) {
        AddPage(0);
    }
    return *pages_.front();
}

void GlyphPages::AddPage(int minimumSize) {
    int size = kPageSize;
    // The glyphs sit below the reserved corner of shape tiles.
    while (size < minimumSize + ShapeTiles::kHeight + 2 * kPadding) {
        size *= 2;
    }
    // Clear pixels are white with no coverage, so filtering at glyph edges adds no dark fringe.
    std::vector<uint8_t> clear(static_cast<std::size_t>(size) * size * 4, 255);
    for (std::size_t alpha = 3; alpha < clear.size(); alpha += 4) {
        clear[alpha] = 0;
    }
    auto page = Texture::FromPixels(size, size, std::move(clear));
    ShapeTiles::Write(*page);
    pages_.push_back(std::move(page));
    shelfX_ = 0;
    // Shelves start under the tile strip, so glyphs never overwrite the shapes.
    shelfY_ = ShapeTiles::kHeight;
    shelfHeight_ = 0;
}

}  // namespace engine
