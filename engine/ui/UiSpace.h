#pragma once

#include "engine/ui/Affine2D.h"
#include "engine/ui/UiRect.h"

namespace engine {

// Where a UI element lies: its rectangle in its own space (canvas units, origin at the
// element's pivot) and the map from that space to screen pixels.
struct UiSpace {
    UiRect rect;
    Affine2D toScreen;
    // Physical pixels per canvas unit of the element's canvas, ignoring element scales: texts
    // are rasterised at font size x this (sharp on high-density screens), and scale animations
    // do not build new glyph atlases.
    float rasterScale = 1.0f;
};

}  // namespace engine
