#include "engine/platform/DesktopSystemMemory.h"

// Any C library header says which library it is (glibc defines __GLIBC__).
#include <cstdlib>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace engine {

DesktopSystemMemory& DesktopSystemMemory::Instance() {
    static DesktopSystemMemory memory;
    return memory;
}

void DesktopSystemMemory::ReturnFreePages() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

}  // namespace engine
