/*
 * Keeps a plain, non-owning pointer to the SDK in force, null until set.
 */
#include "engine/platform/AdMobSdk.h"

namespace engine {

namespace {

AdMobSdk* current = nullptr;

}  // namespace

AdMobSdk* AdMobSdk::Current() {
    return current;
}

void AdMobSdk::SetCurrent(AdMobSdk* sdk) {
    current = sdk;
}

}  // namespace engine
