#pragma once

#include "engine/platform/SystemMemory.h"

namespace engine {

// The desktop's heap is the C library's. With glibc, free pages go back with malloc_trim(0),
// which releases every whole free page of the heap (madvise), also between blocks still in use,
// and shrinks the heap's end. The GL driver takes each frame's working memory from the main
// thread's heap and frees it when the frame is drawn (Mesa's software renderer bins a frame's
// triangles into 64 KiB blocks), so the heap holds what the busiest frames needed. A sanitizer
// build (its own allocator) or another C library returns freed memory by its own rules, and
// this does nothing there.
class DesktopSystemMemory : public SystemMemory {
public:
    static DesktopSystemMemory& Instance();

    void ReturnFreePages() override;
};

}  // namespace engine
