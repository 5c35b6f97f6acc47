#pragma once

#include "engine/core/Math.h"

namespace engine {

class Texture;

// Small pictures kept in the top-left corner of every UI texture (the shape texture and every
// glyph atlas page): a white block, an anti-aliased disc and a soft disc. Solid rectangles,
// rounded rectangles (nine pieces of the disc) and drop shadows (nine pieces of the soft disc)
// can then be drawn with whichever UI texture the draw list is using, so they never start a
// new batch.
class ShapeTiles {
public:
    // The reserved corner, in pixels; textures must be at least this big.
    static constexpr int kWidth = 148;
    static constexpr int kHeight = 68;
    // Radius in pixels of both discs.
    static constexpr float kDiscRadius = 32.0f;

    // Draws the tiles into the reserved corner (rows from the top, as Texture stores them).
    static void Write(Texture& texture);

    // Pixel positions inside the reserved corner.
    static Vec2 WhitePoint() { return {2, 2}; }
    static Vec2 DiscCenter() { return {41, 33}; }
    static Vec2 SoftDiscCenter() { return {115, 33}; }
};

}  // namespace engine
