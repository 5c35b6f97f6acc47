#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/ui/FillGeometry.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Texture;

// A rectangle of colour or of a texture, optionally with rounded corners, a soft drop shadow,
// and a fill (a horizontal, vertical or radial part of it, for bars and rings).
//
// Rounded corners apply to untextured images; a textured image is drawn as its rectangle. A
// radial fill follows the rectangle's edge, except on an untextured image whose radius makes it
// a circle (square, radius at least half the side), where it cuts the circle.
class UiImage : public Graphic {
public:
    const std::shared_ptr<Texture>& GetTexture() const { return texture_; }
    void SetTexture(std::shared_ptr<Texture> texture) { texture_ = std::move(texture); }
    // The part of the texture shown: top-left and bottom-right texture coordinates.
    void SetUvRect(const Vec2& uvMin, const Vec2& uvMax);
    const Vec2& UvMin() const { return uvMin_; }
    const Vec2& UvMax() const { return uvMax_; }
    // Fits the texture inside the rectangle with its own width-to-height ratio, centred.
    bool PreserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool preserve) { preserveAspect_ = preserve; }

    float CornerRadius() const { return cornerRadius_; }
    void SetCornerRadius(float radius) { cornerRadius_ = radius; }

    // A soft shadow drawn under the image, `offset` canvas units away, fading over `blur`.
    void SetShadow(const Vec4& color, const Vec2& offset, float blur);
    void ClearShadow() { shadowColor_.w = 0.0f; }
    bool HasShadow() const { return shadowColor_.w > 0.0f; }

    bool Filled() const { return filled_; }
    void SetFilled(bool filled) { filled_ = filled; }
    FillMethod GetFillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method) { fillMethod_ = method; }
    FillOrigin GetFillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(FillOrigin origin) { fillOrigin_ = origin; }
    bool FillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool clockwise) { fillClockwise_ = clockwise; }
    // How much shows, kept within [0, 1]; used while Filled().
    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);

    void Paint(UiPainter& painter, const UiSpace& space, float groupAlpha) override;

private:
    UiRect ShownRect(const UiRect& rect) const;
    void PaintLinearFill(UiPainter& painter, const UiSpace& space, const UiRect& rect,
                         const Vec4& color);
    void PaintRadialFill(UiPainter& painter, const UiSpace& space, const UiRect& rect,
                         const Vec4& color);
    void PaintWhole(UiPainter& painter, const UiSpace& space, const UiRect& rect, const Vec4& color,
                    const Vec2& uvMin, const Vec2& uvMax);

    std::shared_ptr<Texture> texture_;
    Vec2 uvMin_{0, 0};
    Vec2 uvMax_{1, 1};
    bool preserveAspect_ = false;
    float cornerRadius_ = 0.0f;
    Vec4 shadowColor_{0, 0, 0, 0};
    Vec2 shadowOffset_{0, -8};
    float shadowBlur_ = 16.0f;
    bool filled_ = false;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    FillOrigin fillOrigin_ = FillOrigin::Left;
    bool fillClockwise_ = true;
    float fillAmount_ = 1.0f;
};

}  // namespace engine
