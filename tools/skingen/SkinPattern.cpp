/*
 * Paints a skin texture pixel by pixel and parses the words and colours that describe it. For each
 * pixel PaintSkin asks AccentCover how much accent lies there, mixes the two colours by that
 * share, darkens the result towards the facet edges and rounds it to bytes. Whole counts keep the
 * pattern continuous where the texture wraps, since a full turn of u or v then adds a whole number
 * of periods.
 */
#include "tools/skingen/SkinPattern.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace skingen {

namespace {

constexpr float kPi = 3.14159265f;

Rgb Mix(const Rgb& a, const Rgb& b, float t) {
    return {a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, a[2] + (b[2] - a[2]) * t};
}

// How much of the accent covers the texture coordinate (u, v), both in [0, 1).
float AccentCover(const SkinPattern& pattern, float u, float v, float pixel) {
    switch (pattern.kind) {
        case SkinPattern::Kind::Stripes: {
            // Distance to the nearest band edge, in pixels, for a one-pixel soft edge.
            const float phase = std::fmod((u + v) * pattern.count, 1.0f);
            const float edge = std::min(std::abs(phase - 0.25f), std::abs(phase - 0.75f));
            const float inside = phase > 0.25f && phase < 0.75f ? 1.0f : -1.0f;
            // One pixel step along u moves the phase by pixel * count. With 128 pixels and count 4
            // that is 1/32, so the cover is 0.5 on the edge, 1 from 1/32 inside it and 0 from 1/32
            // outside.
            return std::clamp(0.5f + inside * edge / (pixel * pattern.count * 2.0f), 0.0f, 1.0f);
        }
        case SkinPattern::Kind::Dots: {
            const float cellU = std::fmod(u * pattern.count, 1.0f) - 0.5f;
            const float cellV = std::fmod(v * pattern.count, 1.0f) - 0.5f;
            const float distance = std::sqrt(cellU * cellU + cellV * cellV);
            // The radius is a share of the cell: at 128 pixels and count 4 a cell is 32 pixels
            // wide and the radius about 9.
            const float radius = 0.28f;
            return std::clamp((radius - distance) / (pixel * pattern.count) + 0.5f, 0.0f, 1.0f);
        }
        case SkinPattern::Kind::Gradient:
            // The cosine is flat at v = 0 and v = 1, so the wrap shows no crease.
            return 0.5f - 0.5f * std::cos(2.0f * kPi * v);
    }
    return 0.0f;
}

uint8_t ToByte(float value) {
    return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

bool SkinPattern::KindFromName(const std::string& name, Kind& kind) {
    if (name == "stripes") {
        kind = Kind::Stripes;
    } else if (name == "dots") {
        kind = Kind::Dots;
    } else if (name == "gradient") {
        kind = Kind::Gradient;
    } else {
        return false;
    }
    return true;
}

bool SkinPattern::ColorFromHex(const std::string& hex, Rgb& color) {
    if (hex.size() != 7 || hex[0] != '#') {
        return false;
    }
    char* end = nullptr;
    const unsigned long value = std::strtoul(hex.c_str() + 1, &end, 16);
    // strtoul stops at the first character that is no hex digit, so "#12G456" ends early and is
    // refused with color unchanged.
    if (end != hex.c_str() + hex.size()) {
        return false;
    }
    color = {((value >> 16) & 0xff) / 255.0f, ((value >> 8) & 0xff) / 255.0f,
             (value & 0xff) / 255.0f};
    return true;
}

engine::Image PaintSkin(const SkinPattern& pattern, int size) {
    engine::Image image(size, size);
    const float pixel = 1.0f / static_cast<float>(size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) * pixel;
            const float v = (static_cast<float>(y) + 0.5f) * pixel;
            Rgb color = Mix(pattern.base, pattern.accent, AccentCover(pattern, u, v, pixel));
            // Six facets around the body, each a little lighter in its middle.
            const float facet = 0.94f + 0.06f * std::sin(kPi * std::fmod(u * 6.0f, 1.0f));
            color = {color[0] * facet, color[1] * facet, color[2] * facet};
            image.SetPixel(x, y, {ToByte(color[0]), ToByte(color[1]), ToByte(color[2])});
        }
    }
    return image;
}

}  // namespace skingen
