#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Texture;

// One corner of a 2D triangle: position in screen pixels (origin bottom-left, y up, as pointer
// positions are), texture coordinates, and a straight (not premultiplied) RGBA colour.
struct Vertex2D {
    Vec2 position;
    Vec2 uv;
    uint32_t rgba;  // r in the lowest byte
};

// A run of indices drawn with one texture and one scissor rectangle.
struct DrawCommand2D {
    const Texture* texture;  // null draws untextured (white)
    uint32_t firstIndex;
    uint32_t indexCount;
    Vec4 clip;  // x, y, width, height in screen pixels; width < 0 means no clipping
    // A label standing in the 3D scene is depth-tested at this depth (normalised device z,
    // -1 near to 1 far), so what stands in front of it hides it; false draws over everything.
    bool depthTested = false;
    float depth = 0.0f;
};

// The frame's user interface as triangles, in painting order. The UI fills it during the
// frame's Render phase; the renderer draws it over the 3D scene. Consecutive quads with the
// same texture and clip share one command, so a screen is a handful of draw calls.
class DrawList2D {
public:
    // Makes room for a busy screen up front, so that a frame with more UI than any before it
    // does not grow the lists in the middle of a level.
    DrawList2D();

    static uint32_t PackColor(const Vec4& color);

    void Clear();
    // A quad from four corners (bottom-left, bottom-right, top-right, top-left) with their uvs.
    void AddQuad(const Vec2 corners[4], const Vec2 uvs[4], const Vec4& color,
                 const Texture* texture);
    // Quads already laid out: four corners each, in AddQuad's order, all with one texture.
    void AddQuads(std::span<const Vertex2D> corners, const Texture* texture);
    // An axis-aligned rectangle; uv (0,0) is the texture's top-left.
    void AddRect(const Vec2& min, const Vec2& max, const Vec4& color, const Texture* texture,
                 const Vec2& uvMin = {0, 0}, const Vec2& uvMax = {1, 1});
    // One triangle (radial fills, rounded corners).
    void AddTriangle(const Vertex2D& a, const Vertex2D& b, const Vertex2D& c,
                     const Texture* texture);

    // Later shapes are clipped to this rectangle until PopClip.
    void PushClip(const Vec4& rect);
    void PopClip();

    // Later shapes belong to a label at this scene depth (normalised device z) and are hidden
    // by the 3D scene in front of it, until ClearSceneDepth.
    void SetSceneDepth(float depth);
    void ClearSceneDepth();

    std::span<const Vertex2D> Vertices() const { return {vertices_.data(), vertexCount_}; }
    const std::vector<uint32_t>& Indices() const { return indices_; }
    const std::vector<DrawCommand2D>& Commands() const { return commands_; }

private:
    // The command a shape with `texture` goes into: the open one while nothing changed, else
    // OpenCommand's. Inline, as a glyph after a glyph takes the first branch.
    DrawCommand2D& CommandFor(const Texture* texture) {
        return !stateChanged_ && commands_.back().texture == texture ? commands_.back()
                                                                     : OpenCommand(texture);
    }
    DrawCommand2D& OpenCommand(const Texture* texture);
    uint32_t Packed(const Vec4& color) { return color == lastColor_ ? lastRgba_ : Repack(color); }
    uint32_t Repack(const Vec4& color);
    // Room for `count` more vertices; returns where they go and counts them in.
    Vertex2D* AppendVertices(std::size_t count) {
        if (vertexCount_ + count > vertices_.size()) {
            Grow(count);
        }
        Vertex2D* at = vertices_.data() + vertexCount_;
        vertexCount_ += count;
        return at;
    }
    void Grow(std::size_t count);
    // The two triangles of the quad whose corners start at vertex `base` (six push_backs: a
    // range insert measured slower here).
    void AppendQuadIndices(uint32_t base) {
        indices_.push_back(base);
        indices_.push_back(base + 1);
        indices_.push_back(base + 2);
        indices_.push_back(base);
        indices_.push_back(base + 2);
        indices_.push_back(base + 3);
    }

    // Only the first vertexCount_ are the list's: the vector keeps its size as it is cleared,
    // so a quad writes its corners in place instead of pushing each one.
    std::vector<Vertex2D> vertices_;
    std::size_t vertexCount_ = 0;
    std::vector<uint32_t> indices_;
    std::vector<DrawCommand2D> commands_;
    std::vector<Vec4> clipStack_;
    bool depthTested_ = false;
    float depth_ = 0.0f;
    // False while the last command has the clip and depth that shapes are added with now: a
    // glyph after a glyph then only compares its texture.
    bool stateChanged_ = true;
    // Runs of shapes share a colour (a text's glyphs, its outline's eight copies): the last
    // colour packed is kept.
    Vec4 lastColor_{0, 0, 0, 0};
    uint32_t lastRgba_ = 0;
};

}  // namespace engine
