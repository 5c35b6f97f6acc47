/*
 * Checks that an arena hands out aligned, separate pieces from its buffer, spills to the heap when
 * that is full, and starts over at Release. A map then shows the allocator adapter at work.
 */
#include "engine/core/Arena.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>

namespace engine {
namespace {

bool Inside(const void* at, std::span<const std::byte> buffer) {
    const auto* byte = static_cast<const std::byte*>(at);
    return byte >= buffer.data() && byte < buffer.data() + buffer.size();
}

TEST(ArenaTest, HandsOutAlignedPiecesThatDoNotOverlap) {
    Arena arena(256);
    std::byte* last = nullptr;
    // The alignments rise, drop to 1 and rise again, so padding must follow the current position.
    // Seven pieces of 24 bytes take 168 of the 256, leaving 88 for padding.
    for (std::size_t alignment : {1u, 2u, 8u, 16u, 64u, 1u, 32u}) {
        auto* at = static_cast<std::byte*>(arena.Allocate(24, alignment));
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(at) % alignment, 0u) << alignment;
        if (last) {
            EXPECT_GE(at, last + 24) << "within the first block the pieces follow each other";
        }
        last = at;
    }
}

TEST(ArenaTest, GoesToTheHeapOnlyWhenTheBufferIsFullAndStartsOverAtRelease) {
    std::array<std::byte, 128> buffer{};
    Arena arena{std::span<std::byte>(buffer)};
    void* first = arena.Allocate(100, 1);
    EXPECT_TRUE(Inside(first, buffer));
    // Only 28 of the 128 bytes are left.
    void* spilled = arena.Allocate(100, 1);
    EXPECT_FALSE(Inside(spilled, buffer));
    void* big = arena.Allocate(10'000, 16);  // bigger than any block so far
    ASSERT_NE(big, nullptr);
    // Writing the last byte shows that the full size can be used.
    static_cast<std::byte*>(big)[9'999] = std::byte{1};

    arena.Release();
    EXPECT_EQ(arena.Allocate(100, 1), first);
}

TEST(ArenaTest, AContainerKeepsItsNodesInTheArena) {
    std::array<std::byte, 4096> buffer{};
    Arena arena{std::span<std::byte>(buffer)};
    using Entry = std::pair<const int, int>;
    std::map<int, int, std::less<int>, ArenaAllocator<Entry>> squares{
        ArenaAllocator<Entry>(&arena)};
    // The buffer has about 204 bytes per node, so none should spill.
    for (int i = 0; i < 20; ++i) {
        squares[i] = i * i;
    }
    for (const auto& entry : squares) {
        EXPECT_TRUE(Inside(&entry, buffer));
        EXPECT_EQ(entry.second, entry.first * entry.first);
    }
}

}  // namespace
}  // namespace engine
