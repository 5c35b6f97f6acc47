#pragma once

#include <array>
#include <string>

#include "engine/render/Image.h"

namespace skingen {

using Rgb = std::array<float, 3>;

// How one skin's body is painted, from its "pattern" in content/characters.json.
struct SkinPattern {
    enum class Kind { Stripes, Dots, Gradient };
    Kind kind = Kind::Stripes;
    Rgb base{1, 1, 1};    // the first colour: the ground
    Rgb accent{0, 0, 0};  // the second colour: stripes, dots, the far end of the gradient
    int count = 1;        // stripes or dots around the body

    // "stripes" | "dots" | "gradient"; false for any other word.
    static bool KindFromName(const std::string& name, Kind& kind);
    // "#RRGGBB"; false when the text is not one.
    static bool ColorFromHex(const std::string& hex, Rgb& color);
};

// A square texture of `size` pixels that tiles seamlessly in both directions, so it wraps
// round the pencil's body without a seam:
//   stripes   diagonal bands (a spiral on the body), `count` pairs across the texture
//   dots      round dots on a `count` x `count` grid, edges smoothed over one pixel
//   gradient  base at the bottom and top, accent in the middle
// Every skin also gets a faint vertical shading, like the facets of a wooden pencil.
engine::Image PaintSkin(const SkinPattern& pattern, int size);

}  // namespace skingen
