#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

// A GL buffer that frames fill again and again with data of changing size: the frame's
// instances, the ground layer, the overlay. Its storage is kept and only grows, to twice what
// it was (or what one upload needs, if more), and each upload writes into it with
// glBufferSubData. Every glBufferData makes new storage: Mesa's software renderer takes it from
// the C heap, and a block made while a frame's short-lived blocks are out stays there after
// they are freed, so the heap spreads around it frame after frame.
//
// Lives in one GL context: Create and Delete with the context current.
class GlStreamBuffer {
public:
    // Names a new buffer, without storage.
    void Create();
    // Gives the buffer back; it has no name or storage after.
    void Delete();

    uint32_t Name() const { return name_; }
    // The bytes of storage the buffer has.
    std::size_t Capacity() const { return capacity_; }

    // Writes `size` bytes from `bytes` at the buffer's start, growing its storage first if
    // they do not fit (the old contents are then dropped). The buffer must be bound to
    // `target` (an index buffer through its vertex array).
    void Upload(uint32_t target, const void* bytes, std::size_t size);

private:
    uint32_t name_ = 0;
    std::size_t capacity_ = 0;
};

}  // namespace engine
