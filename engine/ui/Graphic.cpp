/*
 * Multiplies colour and tint per component; the groups' alpha scales only opacity.
 */
#include "engine/ui/Graphic.h"

namespace engine {

Vec4 Graphic::DrawColor(float groupAlpha) const {
    Vec4 color = color_ * tint_;
    color.w *= groupAlpha;
    return color;
}

}  // namespace engine
