#pragma once

#include "engine/platform/SystemMemory.h"

namespace engine {

// A WebAssembly page's memory only grows: freed blocks stay with the program's allocator for
// the next ones, and there is nothing to give back to the browser.
class WebSystemMemory : public SystemMemory {
public:
    static WebSystemMemory& Instance();

    void ReturnFreePages() override {}
};

}  // namespace engine
