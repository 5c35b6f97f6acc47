#include "engine/ui/UiPainter.h"

#include <algorithm>

#include "engine/render/DrawList2D.h"
#include "engine/render/Texture.h"
#include "engine/ui/GlyphPages.h"
#include "engine/ui/ShapeTiles.h"

namespace engine {

namespace {

// The glyph quads gathered before they go to the list together.
constexpr std::size_t kGlyphRunQuads = 512;

// Affine2D::Apply for the four corners, its products and sums shared between the corners that
// have them in common, in the same order, so the corners come out the same to the bit.
void MapCorners(const Affine2D& toScreen, const UiRect& rect, Vec2 corners[4]) {
    Vec2 min = rect.Min();
    Vec2 max = rect.Max();
    const Vec2 left = toScreen.origin + toScreen.axisX * min.x;
    const Vec2 right = toScreen.origin + toScreen.axisX * max.x;
    const Vec2 bottom = toScreen.axisY * min.y;
    const Vec2 top = toScreen.axisY * max.y;
    corners[0] = left + bottom;
    corners[1] = right + bottom;
    corners[2] = right + top;
    corners[3] = left + top;
}

}  // namespace

UiPainter::UiPainter() {
    glyphRun_.resize(4 * kGlyphRunQuads);
}

UiPainter::~UiPainter() = default;

void UiPainter::PushClip(const UiRect& screenRect) {
    list_->PushClip(
        {screenRect.position.x, screenRect.position.y, screenRect.size.x, screenRect.size.y});
}

void UiPainter::PopClip() {
    list_->PopClip();
}

void UiPainter::Begin(DrawList2D& list) {
    list_ = &list;
    lastTileTexture_ = &GlyphPages::Shared().First();
}

const Texture& UiPainter::TileTexture() const {
    return lastTileTexture_ ? *lastTileTexture_ : GlyphPages::Shared().First();
}

Vec2 UiPainter::TileUv(const Texture& texture, const Vec2& pixel) {
    return pixel / Vec2{static_cast<float>(texture.Width()), static_cast<float>(texture.Height())};
}

void UiPainter::FillRect(const Affine2D& toScreen, const UiRect& rect, const Vec4& color) {
    const Texture& tiles = TileTexture();
    Vec2 white = TileUv(tiles, ShapeTiles::WhitePoint());
    Vec2 corners[4];
    MapCorners(toScreen, rect, corners);
    const Vec2 uvs[4] = {white, white, white, white};
    list_->AddQuad(corners, uvs, color, &tiles);
}

void UiPainter::TexturedRect(const Affine2D& toScreen, const UiRect& rect, const Vec4& color,
                             const Texture& texture, const Vec2& uvMin, const Vec2& uvMax) {
    Vec2 corners[4];
    MapCorners(toScreen, rect, corners);
    const Vec2 uvs[4] = {{uvMin.x, uvMax.y}, {uvMax.x, uvMax.y}, {uvMax.x, uvMin.y}, uvMin};
    list_->AddQuad(corners, uvs, color, &texture);
}

void UiPainter::BeginGlyphs(const Vec4& color) {
    glyphCorners_ = 0;
    glyphPage_ = nullptr;
    glyphRgba_ = DrawList2D::PackColor(color);
}

void UiPainter::GlyphRect(const Affine2D& toScreen, const UiRect& rect, const Texture& page,
                          const Vec2& uvMin, const Vec2& uvMax) {
    if (glyphPage_ != &page || glyphCorners_ == glyphRun_.size()) {
        FlushGlyphs();
        glyphPage_ = &page;
    }
    Vec2 corners[4];
    MapCorners(toScreen, rect, corners);
    const Vec2 uvs[4] = {{uvMin.x, uvMax.y}, {uvMax.x, uvMax.y}, {uvMax.x, uvMin.y}, uvMin};
    Vertex2D* quad = glyphRun_.data() + glyphCorners_;
    for (int i = 0; i < 4; ++i) {
        quad[i] = {corners[i], uvs[i], glyphRgba_};
    }
    glyphCorners_ += 4;
}

void UiPainter::EndGlyphs() {
    FlushGlyphs();
}

void UiPainter::FlushGlyphs() {
    if (glyphCorners_ == 0) {
        return;
    }
    list_->AddQuads({glyphRun_.data(), glyphCorners_}, glyphPage_);
    // Solid shapes after a glyph use its page's tiles, the batch most likely still open.
    lastTileTexture_ = glyphPage_;
    glyphCorners_ = 0;
}

void UiPainter::NineSlice(const Affine2D& toScreen, const float xs[4], const float ys[4],
                          const Vec2& tileCenter, const Vec4& color) {
    const Texture& tiles = TileTexture();
    float r = ShapeTiles::kDiscRadius;
    // Outer corners come from the tile's rim, the middle bands from its centre line; texture
    // rows run downwards while ys run upwards.
    const float us[4] = {tileCenter.x - r, tileCenter.x, tileCenter.x, tileCenter.x + r};
    const float vs[4] = {tileCenter.y + r, tileCenter.y, tileCenter.y, tileCenter.y - r};
    // The grid's 16 corners and their texture coordinates, each worked out once for the nine
    // pieces that share them (a column's u and a row's v once for the four that share them).
    Vec2 lines[4];
    for (int i = 0; i < 4; ++i) {
        lines[i] = TileUv(tiles, {us[i], vs[i]});
    }
    Vec2 points[4][4];
    Vec2 uvs[4][4];
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            points[row][column] = toScreen.Apply({xs[column], ys[row]});
            uvs[row][column] = {lines[column].x, lines[row].y};
        }
    }
    for (int row = 0; row < 3; ++row) {
        if (ys[row + 1] <= ys[row]) {
            continue;
        }
        for (int column = 0; column < 3; ++column) {
            if (xs[column + 1] <= xs[column]) {
                continue;
            }
            const Vec2 corners[4] = {points[row][column], points[row][column + 1],
                                     points[row + 1][column + 1], points[row + 1][column]};
            const Vec2 pieceUvs[4] = {uvs[row][column], uvs[row][column + 1],
                                      uvs[row + 1][column + 1], uvs[row + 1][column]};
            list_->AddQuad(corners, pieceUvs, color, &tiles);
        }
    }
}

void UiPainter::RoundedRect(const Affine2D& toScreen, const UiRect& rect, float radius,
                            const Vec4& color) {
    float r = std::min({radius, rect.size.x * 0.5f, rect.size.y * 0.5f});
    if (r <= 0.0f) {
        FillRect(toScreen, rect, color);
        return;
    }
    Vec2 min = rect.Min();
    Vec2 max = rect.Max();
    const float xs[4] = {min.x, min.x + r, max.x - r, max.x};
    const float ys[4] = {min.y, min.y + r, max.y - r, max.y};
    NineSlice(toScreen, xs, ys, ShapeTiles::DiscCenter(), color);
}

void UiPainter::SoftShadow(const Affine2D& toScreen, const UiRect& rect, float radius, float blur,
                           const Vec4& color) {
    blur = std::max(blur, 0.0f);
    UiRect outer{rect.position - Vec2{blur, blur}, rect.size + Vec2{2 * blur, 2 * blur}};
    // The soft tile is solid over its inner half, so the corner must be at least twice the blur
    // for the fade to span it.
    float corner = std::max(radius + blur, 2 * blur);
    corner = std::min({corner, outer.size.x * 0.5f, outer.size.y * 0.5f});
    if (corner <= 0.0f) {
        return;
    }
    Vec2 min = outer.Min();
    Vec2 max = outer.Max();
    const float xs[4] = {min.x, min.x + corner, max.x - corner, max.x};
    const float ys[4] = {min.y, min.y + corner, max.y - corner, max.y};
    NineSlice(toScreen, xs, ys, ShapeTiles::SoftDiscCenter(), color);
}

void UiPainter::Fan(const Affine2D& toScreen, const Vec2* points, int count, const UiRect& mapRect,
                    const Vec4& color, const Texture* texture, const Vec2& uvMin,
                    const Vec2& uvMax) {
    if (count < 3) {
        return;
    }
    const Texture& used = texture ? *texture : TileTexture();
    uint32_t rgba = DrawList2D::PackColor(color);
    Vec2 white = TileUv(used, ShapeTiles::WhitePoint());
    auto vertex = [&](const Vec2& local) {
        Vec2 uv = white;
        if (texture) {
            Vec2 t = (local - mapRect.position) / glm::max(mapRect.size, Vec2{1e-6f, 1e-6f});
            uv = {uvMin.x + (uvMax.x - uvMin.x) * t.x, uvMax.y + (uvMin.y - uvMax.y) * t.y};
        }
        return Vertex2D{toScreen.Apply(local), uv, rgba};
    };
    Vertex2D center = vertex(points[0]);
    for (int i = 1; i + 1 < count; ++i) {
        list_->AddTriangle(center, vertex(points[i]), vertex(points[i + 1]), &used);
    }
}

}  // namespace engine
