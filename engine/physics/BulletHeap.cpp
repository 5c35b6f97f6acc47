#include "engine/physics/BulletHeap.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <new>

#include <LinearMath/btAlignedAllocator.h>

namespace engine {

namespace {

// Size classes of 16, 32, ... 64 KiB of payload. A block is a header and its payload; the
// header sits right before the pointer handed out and keeps it 16-byte aligned, as Bullet
// asks.
constexpr std::size_t kClassCount = 13;
constexpr std::size_t kSmallest = 16;
constexpr uint32_t kLarge = 0xFFFFFFFFu;
constexpr std::size_t kHeaderSize = 16;

// What a level holds at once, measured over 20 levels of the bot with room to spare: the
// small classes are tree nodes, proxies, algorithms and pair-cache tables, the large ones the
// world's own arrays.
constexpr std::array<std::size_t, kClassCount> kMadeAhead = {512, 1024, 1024, 1024, 512, 256, 128,
                                                             64,  32,   16,   8,    4,   4};
// When a class runs out mid-run, this many blocks are made at once.
constexpr std::size_t kGrowth = 32;

struct alignas(16) Header {
    union {
        Header* next;  // on a free list
        void* origin;  // a large allocation: what the system handed out
    };
    uint32_t sizeClass;
};
static_assert(sizeof(Header) == kHeaderSize);

class Heap {
public:
    Heap() {
        for (std::size_t index = 0; index < kClassCount; ++index) {
            Grow(index, kMadeAhead[index]);
        }
    }

    void* Allocate(std::size_t size, int alignment) {
        std::size_t index = ClassOf(size);
        std::lock_guard<std::mutex> lock(mutex_);
        if (index >= kClassCount || alignment > 16) {
            return AllocateLarge(size, static_cast<std::size_t>(alignment));
        }
        if (!free_[index]) {
            Grow(index, kGrowth);
        }
        Header* block = free_[index];
        free_[index] = block->next;
        ++stats_.blocksInUse;
        return block + 1;
    }

    void Free(void* pointer) {
        if (!pointer) {
            return;
        }
        Header* block = static_cast<Header*>(pointer) - 1;
        std::lock_guard<std::mutex> lock(mutex_);
        if (block->sizeClass == kLarge) {
            --stats_.largeInUse;
            std::free(block->origin);
            return;
        }
        block->next = free_[block->sizeClass];
        free_[block->sizeClass] = block;
        --stats_.blocksInUse;
    }

    BulletHeap::Stats GetStats() {
        std::lock_guard<std::mutex> lock(mutex_);
        return stats_;
    }

private:
    static std::size_t ClassOf(std::size_t size) {
        std::size_t index = 0;
        while (index < kClassCount && (kSmallest << index) < size) {
            ++index;
        }
        return index;
    }

    // One run of `count` blocks of the class from the system, threaded onto its free list.
    void Grow(std::size_t index, std::size_t count) {
        std::size_t stride = kHeaderSize + (kSmallest << index);
        auto* run = static_cast<std::byte*>(std::aligned_alloc(16, stride * count));
        if (!run) {
            throw std::bad_alloc();
        }
        for (std::size_t i = 0; i < count; ++i) {
            auto* block = reinterpret_cast<Header*>(run + i * stride);
            block->sizeClass = static_cast<uint32_t>(index);
            block->next = free_[index];
            free_[index] = block;
        }
        stats_.blocksMade += count;
    }

    void* AllocateLarge(std::size_t size, std::size_t alignment) {
        alignment = alignment < 16 ? 16 : alignment;
        void* origin = std::malloc(size + kHeaderSize + alignment);
        if (!origin) {
            throw std::bad_alloc();
        }
        auto start = reinterpret_cast<uintptr_t>(origin) + kHeaderSize;
        auto* payload = reinterpret_cast<std::byte*>((start + alignment - 1) & ~(alignment - 1));
        Header* header = reinterpret_cast<Header*>(payload) - 1;
        header->origin = origin;
        header->sizeClass = kLarge;
        ++stats_.largeInUse;
        return payload;
    }

    std::mutex mutex_;  // Bullet runs on the main thread; the lock only keeps tests honest
    std::array<Header*, kClassCount> free_{};
    BulletHeap::Stats stats_;
};

// Never destroyed: Bullet objects may be freed during the program's exit.
Heap& TheHeap() {
    static Heap* heap = new Heap();
    return *heap;
}

void* AllocateForBullet(size_t size, int alignment) {
    return TheHeap().Allocate(size, alignment);
}

void FreeForBullet(void* pointer) {
    TheHeap().Free(pointer);
}

}  // namespace

void BulletHeap::Install() {
    static const bool installed = [] {
        TheHeap();
        btAlignedAllocSetCustomAligned(AllocateForBullet, FreeForBullet);
        return true;
    }();
    (void)installed;
}

BulletHeap::Stats BulletHeap::GetStats() {
    return TheHeap().GetStats();
}

}  // namespace engine
