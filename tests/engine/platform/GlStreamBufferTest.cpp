// A stream buffer in the real window's GL context (Mesa's software renderer on a private Xvfb
// display): its storage stays as long as the uploads fit and grows only when one does not.

#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/render/GlStreamBuffer.h"
#include "tests/engine/platform/WindowFixture.h"

using namespace engine;

namespace {

// The storage GL itself reports for the buffer bound to GL_ARRAY_BUFFER.
std::size_t StorageSize() {
    GLint size = 0;
    glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &size);
    return static_cast<std::size_t>(size);
}

// The buffer's first `size` bytes, read back from GL.
std::vector<uint8_t> ReadBack(std::size_t size) {
    std::vector<uint8_t> bytes(size);
    const void* mapped =
        glMapBufferRange(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(size), GL_MAP_READ_BIT);
    if (mapped) {
        std::memcpy(bytes.data(), mapped, size);
        glUnmapBuffer(GL_ARRAY_BUFFER);
    }
    return bytes;
}

}  // namespace

// A frame's stream growing and shrinking, as the instances in view do: each upload lands at
// the buffer's start and reads back, and the storage only changes when an upload needs more.
TEST_F(DesktopWindowTest, StreamBufferKeepsItsStorageUntilAnUploadNeedsMore) {
    struct Case {
        std::size_t size;
        std::size_t capacity;
        const char* why;
    };
    const Case cases[] = {
        {0, 0, "nothing to write makes no storage"},
        {100, 4096, "the first storage is at least the smallest"},
        {4096, 4096, "a full fit keeps it"},
        {30, 4096, "a shrinking stream keeps it"},
        {5000, 8192, "growing doubles it"},
        {8000, 8192, "a fit after growing keeps it"},
        {40000, 40000, "more than twice takes what the upload needs"},
        {1, 40000, "shrinking to almost nothing keeps it"},
        {40001, 80000, "one byte more doubles it again"},
    };
    GlStreamBuffer buffer;
    buffer.Create();
    ASSERT_NE(buffer.Name(), 0u);
    const GLuint name = buffer.Name();
    glBindBuffer(GL_ARRAY_BUFFER, buffer.Name());
    uint8_t fill = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        std::vector<uint8_t> bytes(c.size);
        for (uint8_t& byte : bytes) {
            byte = fill++;
        }
        buffer.Upload(GL_ARRAY_BUFFER, bytes.data(), bytes.size());
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        EXPECT_EQ(buffer.Name(), name);
        EXPECT_EQ(buffer.Capacity(), c.capacity);
        EXPECT_EQ(StorageSize(), c.capacity);
        if (c.size > 0) {
            EXPECT_EQ(ReadBack(c.size), bytes);
        }
    }
    buffer.Delete();
    EXPECT_EQ(buffer.Name(), 0u);
    EXPECT_EQ(buffer.Capacity(), 0u);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
