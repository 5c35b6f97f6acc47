/*
 * Provides the single shared memory object, made on first use.
 */
#include "engine/platform/web/WebSystemMemory.h"

namespace engine {

WebSystemMemory& WebSystemMemory::Instance() {
    static WebSystemMemory memory;
    return memory;
}

}  // namespace engine
