/*
 * Stores a borrowed SDK pointer with no fallback, so callers must handle null.
 */
#include "engine/platform/UnityAdsSdk.h"

namespace engine {

namespace {

UnityAdsSdk* current = nullptr;

}  // namespace

UnityAdsSdk* UnityAdsSdk::Current() {
    return current;
}

void UnityAdsSdk::SetCurrent(UnityAdsSdk* sdk) {
    current = sdk;
}

}  // namespace engine
