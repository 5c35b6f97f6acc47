#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Arena.h"

namespace engine {

class FontAtlas;

// A TrueType font file, read whole into memory, with the glyph atlases made from it (one per
// pixel size, built on demand). A font can name a fallback that supplies the glyphs it lacks.
//
// Fonts are the game's own files, read through the asset reader (the game ships them in
// assets/fonts/; the system's fonts are never used, so every device shows the same text).
// Fonts are shared: `Load` keeps every font it opened for the life of the process, so texts
// with the same file share one set of atlases.
class Font {
public:
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The font in the game's file `name` (AssetReader::Current(), such as
    // "assets/fonts/Comfortaa-Bold.ttf"), loaded on first use. Null, with one logged line naming
    // the file, when it cannot be read or is not a font.
    static std::shared_ptr<Font> Load(const std::string& name);
    // The game's font: Comfortaa Bold (kDefaultFont: rounded, bold) with DejaVu Sans Bold
    // (kFallbackFont) for the glyphs it lacks; null if neither can be read. Replaceable with
    // SetDefault.
    static std::shared_ptr<Font> Default();
    static void SetDefault(std::shared_ptr<Font> font);
    static constexpr const char* kDefaultFont = "assets/fonts/Comfortaa-Bold.ttf";
    static constexpr const char* kFallbackFont = "assets/fonts/DejaVuSans-Bold.ttf";

    const std::string& Name() const { return name_; }
    const std::shared_ptr<Font>& Fallback() const { return fallback_; }
    void SetFallback(std::shared_ptr<Font> fallback) { fallback_ = std::move(fallback); }

    // The atlas for glyphs `pixelSize` pixels per em (at least 1).
    FontAtlas& Atlas(int pixelSize);

    // Glyph services for the atlases. Sizes are pixels per em; y grows upwards.
    bool HasGlyph(uint32_t codepoint) const;
    float Scale(int pixelSize) const;
    // Ascent (above the baseline, positive), descent (negative) and line gap, in pixels.
    void VerticalMetrics(int pixelSize, float* ascent, float* descent, float* lineGap) const;
    float Advance(uint32_t codepoint, int pixelSize) const;
    float Kerning(uint32_t left, uint32_t right, int pixelSize) const;
    // The glyph's coverage bitmap (width x height bytes, rows top down), its size, and the
    // offset of its top-left corner from the pen (x right, y down, as stb_truetype gives it).
    // The bitmap lives in the font's own buffer until its next Rasterize.
    std::span<const uint8_t> Rasterize(uint32_t codepoint, int pixelSize, int* width, int* height,
                                       int* offsetX, int* offsetY) const;

private:
    struct Impl;
    Font(std::string name, std::vector<unsigned char> data);

    std::string name_;
    std::unique_ptr<Impl> impl_;
    std::shared_ptr<Font> fallback_;
    // The atlases and their glyph entries come from one block made with the first atlas, so a
    // new size or glyph in the middle of a level takes nothing from the heap. The block is
    // never given back piecemeal: atlases and glyphs stay for the font's life.
    Arena glyphMemory_;
    using AtlasEntry = std::pair<const int, FontAtlas*>;
    std::map<int, FontAtlas*, std::less<int>, ArenaAllocator<AtlasEntry>> atlases_{
        ArenaAllocator<AtlasEntry>(&glyphMemory_)};
};

}  // namespace engine
