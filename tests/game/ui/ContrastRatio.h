#pragma once

// WCAG 2's contrast ratio between two colours, from their relative luminance: 1:1 (the same)
// to 21:1 (black on white). Text needs 4.5:1, large text 3:1.

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"

namespace Tarnwick {

inline float RelativeLuminance(const engine::Vec3& c) {
    auto linear = [](float channel) {
        return channel <= 0.03928f ? channel / 12.92f : std::pow((channel + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * linear(c.x) + 0.7152f * linear(c.y) + 0.0722f * linear(c.z);
}

inline float ContrastRatio(const engine::Vec3& a, const engine::Vec3& b) {
    const float la = RelativeLuminance(a);
    const float lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// `top` laid over `under` with its alpha.
inline engine::Vec3 BlendOver(const engine::Vec4& top, const engine::Vec3& under) {
    return engine::Vec3(top) * top.w + under * (1.0f - top.w);
}

}  // namespace Tarnwick
