/*
 * Holds pixels as one tightly packed byte array, three bytes a pixel and row after row, and moves
 * it to and from PNG files through stb. Pixel and SetPixel share one offset formula, and their
 * coordinates must lie inside the image.
 */
#include "engine/render/Image.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include "engine/core/Log.h"

namespace engine {

Image::Image(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height * 3) {}

std::optional<Image> Image::ReadPng(const std::string& path) {
    int width = 0;
    int height = 0;
    int channels = 0;
    // The last argument makes stb convert to three channels whatever the file holds, so the buffer
    // is exactly width * height * 3 bytes.
    stbi_uc* data = stbi_load(path.c_str(), &width, &height, &channels, 3);
    if (!data) {
        LogError("cannot read the image " + path + ": " + stbi_failure_reason());
        return std::nullopt;
    }
    Image image(width, height);
    image.pixels_.assign(data, data + image.pixels_.size());
    stbi_image_free(data);
    return image;
}

std::array<uint8_t, 3> Image::Pixel(int x, int y) const {
    // Widened before multiplying, so large images do not overflow int. At width 4, pixel (1, 2)
    // starts at (2 * 4 + 1) * 3 = 27.
    std::size_t at = (static_cast<std::size_t>(y) * width_ + x) * 3;
    return {pixels_[at], pixels_[at + 1], pixels_[at + 2]};
}

void Image::SetPixel(int x, int y, std::array<uint8_t, 3> rgb) {
    std::size_t at = (static_cast<std::size_t>(y) * width_ + x) * 3;
    pixels_[at] = rgb[0];
    pixels_[at + 1] = rgb[1];
    pixels_[at + 2] = rgb[2];
}

bool Image::WritePng(const std::string& path) const {
    if (width_ <= 0 || height_ <= 0 ||
        !stbi_write_png(path.c_str(), width_, height_, 3, pixels_.data(), width_ * 3)) {
        LogError("cannot write the image " + path);
        return false;
    }
    return true;
}

}  // namespace engine
