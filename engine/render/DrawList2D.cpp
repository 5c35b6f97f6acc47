/*
 * Collects 2D triangles into one vertex array and one index array, split into commands that each
 * cover a run of indices drawn with the same texture, clip and depth state. The Add methods fetch
 * the current command, append vertices and indices, then raise its index count. Changes to clip or
 * depth only mark the state as changed; a new command starts when the next shape really differs.
 * Submission order is kept, since only the last command is ever extended.
 */
#include "engine/render/DrawList2D.h"

#include <algorithm>

namespace engine {

namespace {

// The negative size marks "no clip". Nested clips are clamped to a size of zero or more, so an
// empty intersection is not mistaken for it.
const Vec4 kNoClip{0, 0, -1, -1};

// A level's busiest screen (the HUD, the race's labels with their outlines, a fading
// interstitial) stays under a few thousand quads.
constexpr std::size_t kReservedQuads = 4096;
constexpr std::size_t kReservedCommands = 256;
constexpr std::size_t kReservedClips = 16;

// Adding 0.5 rounds to the nearest byte: 0.5 gives 127.5 + 0.5 = 128.
uint32_t ToByte(float channel) {
    return static_cast<uint32_t>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

DrawList2D::DrawList2D() {
    // The vertices are resized, not just reserved, because they are written in place; vertexCount_
    // tells how many are in use.
    vertices_.resize(4 * kReservedQuads);
    indices_.reserve(6 * kReservedQuads);
    commands_.reserve(kReservedCommands);
    clipStack_.reserve(kReservedClips);
}

// Red takes the lowest byte and alpha the highest, so opaque red packs to 0xFF0000FF.
uint32_t DrawList2D::PackColor(const Vec4& color) {
    return ToByte(color.x) | (ToByte(color.y) << 8) | (ToByte(color.z) << 16) |
           (ToByte(color.w) << 24);
}

void DrawList2D::Clear() {
    vertexCount_ = 0;
    indices_.clear();
    commands_.clear();
    clipStack_.clear();
    depthTested_ = false;
    stateChanged_ = true;
}

void DrawList2D::Grow(std::size_t count) {
    // Doubling keeps repeated growth cheap, while the first operand covers a single batch larger
    // than that.
    vertices_.resize(std::max(vertexCount_ + count, 2 * vertices_.size()));
}

uint32_t DrawList2D::Repack(const Vec4& color) {
    lastColor_ = color;
    lastRgba_ = PackColor(color);
    return lastRgba_;
}

DrawCommand2D& DrawList2D::OpenCommand(const Texture* texture) {
    stateChanged_ = false;
    Vec4 clip = clipStack_.empty() ? kNoClip : clipStack_.back();
    // A state that was changed and put back before anything was drawn still matches here, so it
    // costs no extra command.
    const bool sameState = !commands_.empty() && commands_.back().texture == texture &&
                           commands_.back().clip == clip &&
                           commands_.back().depthTested == depthTested_ &&
                           commands_.back().depth == depth_;
    if (!sameState) {
        commands_.push_back(
            {texture, static_cast<uint32_t>(indices_.size()), 0, clip, depthTested_, depth_});
    }
    return commands_.back();
}

void DrawList2D::AddQuad(const Vec2 corners[4], const Vec2 uvs[4], const Vec4& color,
                         const Texture* texture) {
    DrawCommand2D& command = CommandFor(texture);
    // Taken before the vertices are appended, so it is the index of the first new corner.
    const auto base = static_cast<uint32_t>(vertexCount_);
    const uint32_t rgba = Packed(color);
    Vertex2D* quad = AppendVertices(4);
    for (int i = 0; i < 4; ++i) {
        quad[i] = {corners[i], uvs[i], rgba};
    }
    AppendQuadIndices(base);
    command.indexCount += 6;
}

void DrawList2D::AddQuads(std::span<const Vertex2D> corners, const Texture* texture) {
    DrawCommand2D& command = CommandFor(texture);
    auto base = static_cast<uint32_t>(vertexCount_);
    std::copy(corners.begin(), corners.end(), AppendVertices(corners.size()));
    // Corners come in fours, one group for each quad; eight corners give two quads and twelve
    // indices.
    const std::size_t quads = corners.size() / 4;
    for (std::size_t quad = 0; quad < quads; ++quad, base += 4) {
        AppendQuadIndices(base);
    }
    command.indexCount += static_cast<uint32_t>(6 * quads);
}

void DrawList2D::AddRect(const Vec2& min, const Vec2& max, const Vec4& color,
                         const Texture* texture, const Vec2& uvMin, const Vec2& uvMax) {
    const Vec2 corners[4] = {{min.x, min.y}, {max.x, min.y}, {max.x, max.y}, {min.x, max.y}};
    // Screen y grows upwards while texture rows go down from the top.
    const Vec2 uvs[4] = {
        {uvMin.x, uvMax.y}, {uvMax.x, uvMax.y}, {uvMax.x, uvMin.y}, {uvMin.x, uvMin.y}};
    AddQuad(corners, uvs, color, texture);
}

void DrawList2D::AddTriangle(const Vertex2D& a, const Vertex2D& b, const Vertex2D& c,
                             const Texture* texture) {
    DrawCommand2D& command = CommandFor(texture);
    auto base = static_cast<uint32_t>(vertexCount_);
    Vertex2D* triangle = AppendVertices(3);
    triangle[0] = a;
    triangle[1] = b;
    triangle[2] = c;
    indices_.push_back(base);
    indices_.push_back(base + 1);
    indices_.push_back(base + 2);
    command.indexCount += 3;
}

void DrawList2D::PushClip(const Vec4& rect) {
    stateChanged_ = true;
    if (clipStack_.empty()) {
        clipStack_.push_back(rect);
        return;
    }
    // Nested clips intersect.
    const Vec4& outer = clipStack_.back();
    // An outer clip {0, 0, 100, 100} and a rect {80, 20, 50, 50} meet in x 80..100 and y 20..70,
    // which is stored as {80, 20, 20, 50}.
    float x0 = std::max(rect.x, outer.x);
    float y0 = std::max(rect.y, outer.y);
    float x1 = std::min(rect.x + rect.z, outer.x + outer.z);
    float y1 = std::min(rect.y + rect.w, outer.y + outer.w);
    clipStack_.push_back({x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)});
}

void DrawList2D::SetSceneDepth(float depth) {
    stateChanged_ = true;
    depthTested_ = true;
    depth_ = depth;
}

void DrawList2D::ClearSceneDepth() {
    stateChanged_ = true;
    depthTested_ = false;
    // Depth is part of the comparison in OpenCommand, so resetting it lets shapes drawn after
    // different scene depths share a command.
    depth_ = 0.0f;
}

void DrawList2D::PopClip() {
    stateChanged_ = true;
    // A pop without a matching push does nothing.
    if (!clipStack_.empty()) {
        clipStack_.pop_back();
    }
}

}  // namespace engine
