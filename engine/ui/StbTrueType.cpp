// The one translation unit that compiles stb_truetype.
#define STB_TRUETYPE_IMPLEMENTATION

#include <cstddef>
#include <cstdlib>

#include "engine/core/Arena.h"

namespace {

// stb_truetype hands each allocation the font's `userdata`. A font of ours sets it to its glyph
// scratch (see Font::Impl), a buffer made with the font and emptied before every glyph, so
// drawing a glyph for the first time in the middle of a level takes nothing from the heap;
// freeing is then a no-op. Without one, the C heap serves as usual.
void* ScratchAllocate(std::size_t size, void* scratch) {
    if (!scratch) {
        return std::malloc(size);
    }
    return static_cast<engine::Arena*>(scratch)->Allocate(size, alignof(std::max_align_t));
}

void ScratchFree(void* pointer, void* scratch) {
    if (!scratch) {
        std::free(pointer);
    }
}

}  // namespace

#define STBTT_malloc(size, scratch) ScratchAllocate(size, scratch)
#define STBTT_free(pointer, scratch) ScratchFree(pointer, scratch)

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_truetype.h>
#pragma GCC diagnostic pop
