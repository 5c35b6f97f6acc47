#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// An RGB image with 8 bits a channel and no alpha, rows from the top: what a screen capture
// gives.
class Image {
public:
    Image() = default;
    Image(int width, int height);

    // The image in a PNG file, or nothing (with one logged line) when it cannot be read.
    static std::optional<Image> ReadPng(const std::string& path);

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::vector<uint8_t>& Pixels() const { return pixels_; }
    std::vector<uint8_t>& MutablePixels() { return pixels_; }
    // The pixel `x` from the left and `y` from the top.
    std::array<uint8_t, 3> Pixel(int x, int y) const;
    void SetPixel(int x, int y, std::array<uint8_t, 3> rgb);

    // Encodes as PNG and replaces the file; false (with one logged line) when it cannot be
    // written.
    bool WritePng(const std::string& path) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
};

}  // namespace engine
