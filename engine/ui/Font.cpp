#include "engine/ui/Font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <new>

#include "engine/core/AssetReader.h"
#include "engine/core/Log.h"
#include "engine/ui/FontAtlas.h"

namespace engine {

namespace {

// Every font opened by this process, by name; failures are remembered too, so a missing file is
// reported once.
std::map<std::string, std::shared_ptr<Font>>& LoadedFonts() {
    static std::map<std::string, std::shared_ptr<Font>> fonts;
    return fonts;
}

struct DefaultFont {
    bool chosen = false;
    std::shared_ptr<Font> font;
};

DefaultFont& TheDefault() {
    static DefaultFont font;
    return font;
}

}  // namespace

namespace {

// A game's fonts in every size it shows stay within this: a few dozen atlases of a few dozen
// glyphs each.
constexpr std::size_t kGlyphMemoryBytes = 256 * 1024;
// stb_truetype's working memory for one glyph (its outline, edges and scanlines) and the
// coverage of one glyph: both hold a glyph of a couple of hundred pixels.
constexpr std::size_t kRasterScratchBytes = 64 * 1024;
constexpr std::size_t kCoverageBytes = 256 * 256;

}  // namespace

struct Font::Impl {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    std::vector<std::byte> scratchBlock = std::vector<std::byte>(kRasterScratchBytes);
    // Emptied before each glyph; a glyph that needs more takes the rest from the heap, given
    // back at the next one.
    Arena scratch{std::span<std::byte>(scratchBlock)};
    std::vector<uint8_t> coverage;
};

Font::Font(std::string name, std::vector<unsigned char> data)
    : name_(std::move(name)), impl_(std::make_unique<Impl>()), glyphMemory_(kGlyphMemoryBytes) {
    impl_->data = std::move(data);
    impl_->coverage.reserve(kCoverageBytes);
}

Font::~Font() {
    // The atlases' memory goes with glyphMemory_.
    for (auto& [size, atlas] : atlases_) {
        atlas->~FontAtlas();
    }
}

std::shared_ptr<Font> Font::Load(const std::string& name) {
    auto& fonts = LoadedFonts();
    if (auto found = fonts.find(name); found != fonts.end()) {
        return found->second;
    }
    AssetBytes asset = AssetReader::Current().Read(name);
    if (!asset.Ok()) {
        LogError("Font: " + asset.error);
        fonts[name] = nullptr;
        return nullptr;
    }
    std::shared_ptr<Font> font(new Font(name, std::move(asset.bytes)));
    const unsigned char* bytes = font->impl_->data.data();
    int offset = font->impl_->data.empty() ? -1 : stbtt_GetFontOffsetForIndex(bytes, 0);
    if (offset < 0 || !stbtt_InitFont(&font->impl_->info, bytes, offset)) {
        LogError("Font: " + name + ": not a TrueType font");
        font = nullptr;
    } else {
        // stb_truetype's allocations for this font's glyphs (see StbTrueType.cpp).
        font->impl_->info.userdata = &font->impl_->scratch;
    }
    fonts[name] = font;
    return font;
}

std::shared_ptr<Font> Font::Default() {
    DefaultFont& chosen = TheDefault();
    if (!chosen.chosen) {
        chosen.chosen = true;
        std::shared_ptr<Font> fallback = Load(kFallbackFont);
        chosen.font = Load(kDefaultFont);
        if (!chosen.font) {
            chosen.font = fallback;
        } else if (chosen.font != fallback) {
            chosen.font->SetFallback(fallback);
        }
    }
    return chosen.font;
}

void Font::SetDefault(std::shared_ptr<Font> font) {
    TheDefault().chosen = true;
    TheDefault().font = std::move(font);
}

FontAtlas& Font::Atlas(int pixelSize) {
    pixelSize = std::max(pixelSize, 1);
    FontAtlas*& atlas = atlases_[pixelSize];
    if (!atlas) {
        void* place = glyphMemory_.Allocate(sizeof(FontAtlas), alignof(FontAtlas));
        atlas = new (place) FontAtlas(*this, pixelSize, &glyphMemory_);
    }
    return *atlas;
}

bool Font::HasGlyph(uint32_t codepoint) const {
    return stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(codepoint)) != 0;
}

float Font::Scale(int pixelSize) const {
    return stbtt_ScaleForMappingEmToPixels(&impl_->info, static_cast<float>(pixelSize));
}

void Font::VerticalMetrics(int pixelSize, float* ascent, float* descent, float* lineGap) const {
    int a = 0, d = 0, g = 0;
    stbtt_GetFontVMetrics(&impl_->info, &a, &d, &g);
    float scale = Scale(pixelSize);
    *ascent = a * scale;
    *descent = d * scale;
    *lineGap = g * scale;
}

float Font::Advance(uint32_t codepoint, int pixelSize) const {
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&impl_->info, static_cast<int>(codepoint), &advance, &bearing);
    return advance * Scale(pixelSize);
}

float Font::Kerning(uint32_t left, uint32_t right, int pixelSize) const {
    return stbtt_GetCodepointKernAdvance(&impl_->info, static_cast<int>(left),
                                         static_cast<int>(right)) *
           Scale(pixelSize);
}

std::span<const uint8_t> Font::Rasterize(uint32_t codepoint, int pixelSize, int* width, int* height,
                                         int* offsetX, int* offsetY) const {
    float scale = Scale(pixelSize);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetCodepointBitmapBox(&impl_->info, static_cast<int>(codepoint), scale, scale, &x0, &y0,
                                &x1, &y1);
    *width = std::max(x1 - x0, 0);
    *height = std::max(y1 - y0, 0);
    *offsetX = x0;
    *offsetY = y0;
    if (*width == 0 || *height == 0) {
        return {};
    }
    std::vector<uint8_t>& coverage = impl_->coverage;
    coverage.assign(static_cast<std::size_t>(*width) * *height, 0);
    impl_->scratch.Release();
    stbtt_MakeCodepointBitmap(&impl_->info, coverage.data(), *width, *height, *width, scale, scale,
                              static_cast<int>(codepoint));
    return coverage;
}

}  // namespace engine
