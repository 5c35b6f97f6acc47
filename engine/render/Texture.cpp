/*
 * Makes textures from an encoded file, raw pixels or a single colour; all three end in the
 * constructor, which settles the buffer's length.
 */
#include "engine/render/Texture.h"

#include <stb_image.h>

#include <string>

#include "engine/core/AssetReader.h"
#include "engine/core/Log.h"

namespace engine {

Texture::Texture(int width, int height, std::vector<uint8_t> rgba)
    : width_(width), height_(height), pixels_(std::move(rgba)) {
    // Keeps the length at width * height * 4: a short buffer is padded with zeros (transparent
    // black), a long one cut. A 2 x 2 texture holds 16 bytes.
    pixels_.resize(static_cast<std::size_t>(width_) * height_ * 4);
}

std::shared_ptr<Texture> Texture::FromAsset(std::string_view name) {
    const AssetBytes asset = AssetReader::Current().Read(name);
    if (!asset.Ok()) {
        LogError("image: " + asset.error);
        return nullptr;
    }
    int width = 0;
    int height = 0;
    int channels = 0;
    // The last argument asks for four channels whatever the file stores, which the size of the
    // copy below relies on.
    stbi_uc* data = stbi_load_from_memory(asset.bytes.data(), static_cast<int>(asset.bytes.size()),
                                          &width, &height, &channels, 4);
    if (!data) {
        LogError("image: " + std::string(name) + ": not an image (" + stbi_failure_reason() + ")");
        return nullptr;
    }
    // The decoded buffer belongs to stb_image, so the pixels are copied out before it is freed.
    std::vector<uint8_t> pixels(data, data + static_cast<std::size_t>(width) * height * 4);
    stbi_image_free(data);
    return FromPixels(width, height, std::move(pixels));
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, std::vector<uint8_t> rgba) {
    return std::make_shared<Texture>(width, height, std::move(rgba));
}

std::shared_ptr<Texture> Texture::Solid(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    return FromPixels(1, 1, {r, g, b, a});
}

}  // namespace engine
