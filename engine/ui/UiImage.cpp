/*
 * Draws an image element as a soft shadow followed by a body of texture or flat colour, whole or
 * partly filled. Paint first narrows the element's rectangle to the texture's proportions, and
 * shadow and body both work from that result. A linear fill ends in the same routine as an
 * unfilled image, with a smaller rectangle and matching texture coordinates, while a radial fill
 * hands the painter a polygon.
 */
#include "engine/ui/UiImage.h"

#include <algorithm>

#include "engine/render/Texture.h"
#include "engine/ui/ShapeTiles.h"
#include "engine/ui/UiPainter.h"

namespace engine {

void UiImage::SetUvRect(const Vec2& uvMin, const Vec2& uvMax) {
    uvMin_ = uvMin;
    uvMax_ = uvMax;
}

void UiImage::SetShadow(const Vec4& color, const Vec2& offset, float blur) {
    shadowColor_ = color;
    shadowOffset_ = offset;
    shadowBlur_ = blur;
}

void UiImage::SetFillAmount(float amount) {
    fillAmount_ = Clamp01(amount);
}

UiRect UiImage::ShownRect(const UiRect& rect) const {
    if (!preserveAspect_ || !texture_ || rect.size.x <= 0 || rect.size.y <= 0) {
        return rect;
    }
    // Only the part of the texture in use counts, and abs keeps a mirrored range positive. A 200
    // by 100 texture shown whole has aspect 2; in a 100 by 100 rectangle the height becomes 50,
    // leaving 25 units free above and below.
    Vec2 uvSize = glm::abs(uvMax_ - uvMin_);
    float aspect = (texture_->Width() * uvSize.x) / std::max(texture_->Height() * uvSize.y, 1e-6f);
    Vec2 size = rect.size;
    if (size.x / size.y > aspect) {
        size.x = size.y * aspect;
    } else {
        size.y = size.x / aspect;
    }
    return {rect.Center() - size * 0.5f, size};
}

void UiImage::Paint(UiPainter& painter, const UiSpace& space, float groupAlpha) {
    Vec4 color = DrawColor(groupAlpha);
    UiRect rect = ShownRect(space.rect);
    // Painted first so that the image covers it. A partial fill still casts the shadow of the
    // whole shown rectangle; a fill of 0 casts none.
    if (HasShadow() && (!filled_ || fillAmount_ > 0.0f)) {
        Vec4 shadow = shadowColor_;
        shadow.w *= groupAlpha * Color().w;
        UiRect shadowRect{rect.position + shadowOffset_, rect.size};
        painter.SoftShadow(space.toScreen, shadowRect, cornerRadius_, shadowBlur_, shadow);
    }
    if (color.w <= 0.0f) {
        return;
    }
    if (!filled_) {
        PaintWhole(painter, space, rect, color, uvMin_, uvMax_);
    } else if (fillMethod_ == FillMethod::Radial360) {
        PaintRadialFill(painter, space, rect, color);
    } else {
        PaintLinearFill(painter, space, rect, color);
    }
}

void UiImage::PaintWhole(UiPainter& painter, const UiSpace& space, const UiRect& rect,
                         const Vec4& color, const Vec2& uvMin, const Vec2& uvMax) {
    if (rect.size.x <= 0.0f || rect.size.y <= 0.0f) {
        return;
    }
    if (texture_) {
        painter.TexturedRect(space.toScreen, rect, color, *texture_, uvMin, uvMax);
    } else if (cornerRadius_ > 0.0f) {
        painter.RoundedRect(space.toScreen, rect, cornerRadius_, color);
    } else {
        painter.FillRect(space.toScreen, rect, color);
    }
}

void UiImage::PaintLinearFill(UiPainter& painter, const UiSpace& space, const UiRect& rect,
                              const Vec4& color) {
    Vec2 low, high;
    UiRect part =
        FillGeometry::LinearRect(rect, fillMethod_, fillOrigin_, fillAmount_, &low, &high);
    // Fractions run up the rectangle; texture rows run down.
    Vec2 uvMin{uvMin_.x + (uvMax_.x - uvMin_.x) * low.x, uvMax_.y + (uvMin_.y - uvMax_.y) * high.y};
    // With the whole texture and fractions 0 to 0.25 upwards, v runs from 0.75 to 1: the bottom
    // quarter of the picture.
    Vec2 uvMax{uvMin_.x + (uvMax_.x - uvMin_.x) * high.x, uvMax_.y + (uvMin_.y - uvMax_.y) * low.y};
    PaintWhole(painter, space, part, color, uvMin, uvMax);
}

void UiImage::PaintRadialFill(UiPainter& painter, const UiSpace& space, const UiRect& rect,
                              const Vec4& color) {
    Vec2 points[FillGeometry::kMaxRadialPoints];
    int count = FillGeometry::RadialPolygon(rect, fillOrigin_, fillClockwise_, fillAmount_, points);
    if (texture_) {
        painter.Fan(space.toScreen, points, count, rect, color, texture_.get(), uvMin_, uvMax_);
        return;
    }
    // A 100 by 100 image needs a radius of 50 or more to count as a circle; at 49 the fill runs
    // out to the square's edge.
    bool circle = rect.size.x == rect.size.y && cornerRadius_ >= rect.size.x * 0.5f;
    if (!circle) {
        painter.Fan(space.toScreen, points, count, rect, color, nullptr, {}, {});
        return;
    }
    // Cut the anti-aliased disc tile: the rectangle maps onto the tile's square.
    const Texture& tiles = painter.TileTexture();
    Vec2 r{ShapeTiles::kDiscRadius, ShapeTiles::kDiscRadius};
    Vec2 discMin = UiPainter::TileUv(tiles, ShapeTiles::DiscCenter() - r);
    Vec2 discMax = UiPainter::TileUv(tiles, ShapeTiles::DiscCenter() + r);
    painter.Fan(space.toScreen, points, count, rect, color, &tiles, discMin, discMax);
}

}  // namespace engine
