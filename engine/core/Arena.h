#pragma once

#include <cstddef>
#include <span>

namespace engine {

// Memory handed out from big blocks and given back all at once: a bump allocator for things
// made together and kept together (a font's atlases and glyph entries, a glyph's scratch).
// Allocate never frees; Release gives everything back. When the current block runs out the
// arena makes a new one from the heap, at least twice the last, so a well-sized first block
// means no heap call at all. Not thread-safe.
class Arena {
public:
    // An arena whose first block, of `firstBlockBytes`, is made at the first Allocate.
    explicit Arena(std::size_t firstBlockBytes);
    // An arena that starts in the caller's `buffer` (which must outlive it) and goes to the
    // heap only when that is full.
    explicit Arena(std::span<std::byte> buffer);
    ~Arena();
    Arena(const Arena&) = delete;
    Arena& operator=(const Arena&) = delete;

    // `bytes` bytes aligned to `alignment` (a power of two), never null.
    void* Allocate(std::size_t bytes, std::size_t alignment);
    // Frees the blocks the arena made; the caller's buffer is used again from its start.
    void Release();

private:
    struct Block;
    void* AllocateInNewBlock(std::size_t bytes, std::size_t alignment);

    std::span<std::byte> buffer_;
    std::byte* cursor_ = nullptr;
    std::byte* end_ = nullptr;
    std::size_t firstBlockBytes_;
    std::size_t nextBlockBytes_;
    Block* blocks_ = nullptr;
};

// A standard allocator over an Arena, for containers whose nodes live in one: deallocate does
// nothing (the arena's Release frees everything). Copies share the arena.
template <typename T>
class ArenaAllocator {
public:
    using value_type = T;

    explicit ArenaAllocator(Arena* arena) : arena_(arena) {}
    template <typename U>
    ArenaAllocator(const ArenaAllocator<U>& other) : arena_(other.arena_) {}

    T* allocate(std::size_t count) {
        return static_cast<T*>(arena_->Allocate(count * sizeof(T), alignof(T)));
    }
    void deallocate(T*, std::size_t) {}

    template <typename U>
    bool operator==(const ArenaAllocator<U>& other) const {
        return arena_ == other.arena_;
    }

private:
    template <typename U>
    friend class ArenaAllocator;
    Arena* arena_;
};

}  // namespace engine
