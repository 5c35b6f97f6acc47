#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UiSpace.h"

namespace engine {

class UiPainter;

// Something a canvas draws for its object: an image or a text. The colour is straight RGBA;
// a tint (set by a button's press feedback) multiplies it when drawn.
class Graphic : public Component {
public:
    const Vec4& Color() const { return color_; }
    void SetColor(const Vec4& color) { color_ = color; }

    // Whether presses hit this graphic (and so the button or field it belongs to).
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool target) { raycastTarget_ = target; }

    const Vec4& Tint() const { return tint_; }
    void SetTint(const Vec4& tint) { tint_ = tint; }

    // Adds the graphic's shapes in `space`, with the alpha of the canvas groups above it.
    virtual void Paint(UiPainter& painter, const UiSpace& space, float groupAlpha) = 0;

protected:
    // The colour to draw with: colour x tint, alpha x the groups' alpha.
    Vec4 DrawColor(float groupAlpha) const;

private:
    Vec4 color_{1, 1, 1, 1};
    Vec4 tint_{1, 1, 1, 1};
    bool raycastTarget_ = true;
};

}  // namespace engine
