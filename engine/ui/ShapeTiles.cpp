#include "engine/ui/ShapeTiles.h"

#include <cstdint>

#include "engine/render/Texture.h"

namespace engine {

namespace {

float SmoothStep(float edge0, float edge1, float x) {
    float t = Clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3 - 2 * t);
}

// Coverage of a disc edge: half covered exactly on the radius, one pixel of anti-aliasing.
float DiscCoverage(float distance) {
    return Clamp01(ShapeTiles::kDiscRadius - distance + 0.5f);
}

// A shadow: solid in the inner half, fading to nothing at the radius.
float SoftCoverage(float distance) {
    float fade = 1.0f - SmoothStep(0.5f, 1.0f, distance / ShapeTiles::kDiscRadius);
    return fade * fade;
}

void SetWhite(Texture& texture, int x, int y, float alpha) {
    uint8_t* pixel =
        &texture.MutablePixels()[(static_cast<std::size_t>(y) * texture.Width() + x) * 4];
    pixel[0] = pixel[1] = pixel[2] = 255;
    pixel[3] = static_cast<uint8_t>(Clamp01(alpha) * 255.0f + 0.5f);
}

}  // namespace

void ShapeTiles::Write(Texture& texture) {
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            Vec2 center{x + 0.5f, y + 0.5f};
            float alpha = 0.0f;
            if (x < 4 && y < 4) {
                alpha = 1.0f;
            } else if (x < 76) {
                alpha = DiscCoverage(glm::length(center - DiscCenter()));
            } else {
                alpha = SoftCoverage(glm::length(center - SoftDiscCenter()));
            }
            SetWhite(texture, x, y, alpha);
        }
    }
    texture.MarkChanged();
}

}  // namespace engine
