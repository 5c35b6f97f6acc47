// Shrinks a PNG by a whole factor: each pixel of the result is the mean of a FACTOR x FACTOR
// square of the original (a box filter, which keeps thin lines and text readable where
// dropping pixels would break them). Edge pixels that do not fill a whole square are dropped.

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "engine/render/Image.h"

namespace {

engine::Image Shrink(const engine::Image& original, int factor) {
    engine::Image small(original.Width() / factor, original.Height() / factor);
    const int area = factor * factor;
    for (int y = 0; y < small.Height(); ++y) {
        for (int x = 0; x < small.Width(); ++x) {
            int sum[3] = {0, 0, 0};
            for (int dy = 0; dy < factor; ++dy) {
                for (int dx = 0; dx < factor; ++dx) {
                    const auto rgb = original.Pixel(x * factor + dx, y * factor + dy);
                    for (int c = 0; c < 3; ++c) {
                        sum[c] += rgb[c];
                    }
                }
            }
            small.SetPixel(x, y,
                           {static_cast<uint8_t>((sum[0] + area / 2) / area),
                            static_cast<uint8_t>((sum[1] + area / 2) / area),
                            static_cast<uint8_t>((sum[2] + area / 2) / area)});
        }
    }
    return small;
}

}  // namespace

int main(int argc, char** argv) {
    const int factor = argc == 4 ? std::atoi(argv[1]) : 0;
    if (factor < 1) {
        std::fprintf(stderr,
                     "usage: pngshrink FACTOR IN.png OUT.png (FACTOR a whole number >= 1)\n");
        return 2;
    }
    const std::optional<engine::Image> original = engine::Image::ReadPng(argv[2]);
    if (!original || original->Width() < factor || original->Height() < factor) {
        std::fprintf(stderr, "pngshrink: cannot shrink %s\n", argv[2]);
        return 1;
    }
    return Shrink(*original, factor).WritePng(argv[3]) ? 0 : 1;
}
