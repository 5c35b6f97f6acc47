#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

// An RGBA8 image. The pixels stay on the CPU side; the GL backend uploads them on first use and
// again after `MarkChanged`, so textures can be made and edited headless.
class Texture {
public:
    // Rows from the top; 4 bytes a pixel.
    Texture(int width, int height, std::vector<uint8_t> rgba);

    // A texture from the game's file `name` (AssetReader::Current(), such as
    // "assets/textures/skins/blue.png"): a PNG or any format stb_image reads. Null, with one
    // logged line naming the file, when it cannot be read.
    static std::shared_ptr<Texture> FromAsset(std::string_view name);
    static std::shared_ptr<Texture> FromPixels(int width, int height, std::vector<uint8_t> rgba);
    // A 1 x 1 texture of one colour (white tints to any colour).
    static std::shared_ptr<Texture> Solid(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255);

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::vector<uint8_t>& Pixels() const { return pixels_; }
    std::vector<uint8_t>& MutablePixels() { return pixels_; }

    // Nearest-neighbour sampling for pixel art, smooth (linear) otherwise.
    bool Smooth() const { return smooth_; }
    void SetSmooth(bool smooth) { smooth_ = smooth; }
    // Repeats outside [0, 1] instead of clamping to the edge.
    bool Repeat() const { return repeat_; }
    void SetRepeat(bool repeat) { repeat_ = repeat; }

    // Tells the renderer the pixels changed; it uploads them again before the next draw.
    void MarkChanged() { ++version_; }
    uint32_t Version() const { return version_; }

    // The renderer's own handle for the uploaded copy; 0 until uploaded.
    uint32_t gpuHandle = 0;
    uint32_t gpuVersion = 0;

private:
    int width_;
    int height_;
    std::vector<uint8_t> pixels_;
    bool smooth_ = true;
    bool repeat_ = false;
    uint32_t version_ = 1;
};

}  // namespace engine
