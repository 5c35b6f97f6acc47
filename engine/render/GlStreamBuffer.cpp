#include "engine/render/GlStreamBuffer.h"

#include <GLES3/gl3.h>

#include <algorithm>

namespace engine {

namespace {

// The first storage a buffer gets at the least, so that small streams (a few labels) do not
// grow through every power of two.
constexpr std::size_t kSmallestCapacity = 4096;

}  // namespace

void GlStreamBuffer::Create() {
    glGenBuffers(1, &name_);
    capacity_ = 0;
}

void GlStreamBuffer::Delete() {
    glDeleteBuffers(1, &name_);
    name_ = 0;
    capacity_ = 0;
}

void GlStreamBuffer::Upload(uint32_t target, const void* bytes, std::size_t size) {
    if (size > capacity_) {
        capacity_ = std::max({capacity_ * 2, size, kSmallestCapacity});
        glBufferData(target, static_cast<GLsizeiptr>(capacity_), nullptr, GL_DYNAMIC_DRAW);
    }
    if (size > 0) {
        glBufferSubData(target, 0, static_cast<GLsizeiptr>(size), bytes);
    }
}

}  // namespace engine
