/*
 * Resolves the memory service on every call from one replaceable pointer, with the platform's as
 * the fallback.
 */
#include "engine/platform/SystemMemory.h"

#include "engine/platform/PlatformServices.h"

namespace engine {

namespace {

SystemMemory*& CurrentMemory() {
    static SystemMemory* current = nullptr;
    return current;
}

}  // namespace

// The platform's object is not asked for while an override is set.
SystemMemory& SystemMemory::Current() {
    if (SystemMemory* current = CurrentMemory()) {
        return *current;
    }
    return PlatformSystemMemory();
}

void SystemMemory::SetCurrent(SystemMemory* memory) {
    CurrentMemory() = memory;
}

}  // namespace engine
