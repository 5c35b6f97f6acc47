/*
 * Hands out memory by moving a cursor through the current block, and chains a larger heap block
 * when a request does not fit. What is left of the earlier block stays unused until Release.
 * Release frees the chain without running destructors and makes earlier heap pointers invalid.
 */
#include "engine/core/Arena.h"

#include <algorithm>
#include <cstdint>
#include <new>

namespace engine {

// A block the arena made: this header, then its bytes.
struct Arena::Block {
    Block* next;
    std::size_t bytes;
};

namespace {

std::byte* AlignUp(std::byte* at, std::size_t alignment) {
    const auto address = reinterpret_cast<std::uintptr_t>(at);
    // The outer remainder turns a full step into none: with alignment 8, address 13 moves by 3 to
    // 16, while 16 stays.
    return at + ((alignment - address % alignment) % alignment);
}

constexpr std::size_t kBlockAlignment = alignof(std::max_align_t);

}  // namespace

Arena::Arena(std::size_t firstBlockBytes)
    : firstBlockBytes_(std::max<std::size_t>(firstBlockBytes, 64)),
      nextBlockBytes_(firstBlockBytes_) {}

Arena::Arena(std::span<std::byte> buffer)
    : buffer_(buffer),
      cursor_(buffer.data()),
      end_(buffer.data() + buffer.size()),
      firstBlockBytes_(std::max<std::size_t>(buffer.size() * 2, 64)),
      nextBlockBytes_(firstBlockBytes_) {}

Arena::~Arena() {
    Release();
}

void* Arena::Allocate(std::size_t bytes, std::size_t alignment) {
    if (cursor_) {
        std::byte* at = AlignUp(cursor_, alignment);
        // The order of the tests matters: past end_ the difference is negative and would convert
        // to a huge size.
        if (at <= end_ && bytes <= static_cast<std::size_t>(end_ - at)) {
            cursor_ = at + bytes;
            return at;
        }
    }
    return AllocateInNewBlock(bytes, alignment);
}

void* Arena::AllocateInNewBlock(std::size_t bytes, std::size_t alignment) {
    const std::size_t header =
        (sizeof(Block) + kBlockAlignment - 1) / kBlockAlignment * kBlockAlignment;
    // Padding is at most alignment - 1, so the extra `alignment` bytes ensure a fit. With 64
    // planned, 200 bytes at alignment 8 make room for 208, and the next block plans 416.
    const std::size_t room = std::max(nextBlockBytes_, bytes + alignment);
    auto* memory =
        static_cast<std::byte*>(::operator new (header + room, std::align_val_t{kBlockAlignment}));
    blocks_ = new (memory) Block{blocks_, header + room};
    nextBlockBytes_ = room * 2;
    std::byte* at = AlignUp(memory + header, alignment);
    cursor_ = at + bytes;
    end_ = memory + header + room;
    return at;
}

void Arena::Release() {
    while (blocks_) {
        // The link lives inside the block, so it is read before the block is freed.
        Block* next = blocks_->next;
        ::operator delete (blocks_, std::align_val_t{kBlockAlignment});
        blocks_ = next;
    }
    nextBlockBytes_ = firstBlockBytes_;
    cursor_ = buffer_.empty() ? nullptr : buffer_.data();
    end_ = buffer_.data() + buffer_.size();
}

}  // namespace engine
