#include "engine/render/DrawList2D.h"

#include <algorithm>

namespace engine {

namespace {

const Vec4 kNoClip{0, 0, -1, -1};

uint32_t ToByte(float channel) {
    return static_cast<uint32_t>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

uint32_t DrawList2D::PackColor(const Vec4& color) {
    return ToByte(color.x) | (ToByte(color.y) << 8) | (ToByte(color.z) << 16) |
           (ToByte(color.w) << 24);
}

void DrawList2D::Clear() {
    vertices_.clear();
    indices_.clear();
    commands_.clear();
    clipStack_.clear();
    depthTested_ = false;
}

DrawCommand2D& DrawList2D::CommandFor(const Texture* texture) {
    Vec4 clip = clipStack_.empty() ? kNoClip : clipStack_.back();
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
    auto base = static_cast<uint32_t>(vertices_.size());
    uint32_t rgba = PackColor(color);
    for (int i = 0; i < 4; ++i) {
        vertices_.push_back({corners[i], uvs[i], rgba});
    }
    for (uint32_t index : {0u, 1u, 2u, 0u, 2u, 3u}) {
        indices_.push_back(base + index);
    }
    command.indexCount += 6;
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
    auto base = static_cast<uint32_t>(vertices_.size());
    vertices_.push_back(a);
    vertices_.push_back(b);
    vertices_.push_back(c);
    for (uint32_t index : {0u, 1u, 2u}) {
        indices_.push_back(base + index);
    }
    command.indexCount += 3;
}

void DrawList2D::PushClip(const Vec4& rect) {
    if (clipStack_.empty()) {
        clipStack_.push_back(rect);
        return;
    }
    // Nested clips intersect.
    const Vec4& outer = clipStack_.back();
    float x0 = std::max(rect.x, outer.x);
    float y0 = std::max(rect.y, outer.y);
    float x1 = std::min(rect.x + rect.z, outer.x + outer.z);
    float y1 = std::min(rect.y + rect.w, outer.y + outer.w);
    clipStack_.push_back({x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)});
}

void DrawList2D::SetSceneDepth(float depth) {
    depthTested_ = true;
    depth_ = depth;
}

void DrawList2D::ClearSceneDepth() {
    depthTested_ = false;
    depth_ = 0.0f;
}

void DrawList2D::PopClip() {
    if (!clipStack_.empty()) {
        clipStack_.pop_back();
    }
}

}  // namespace engine
