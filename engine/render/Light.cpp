/*
 * Lights join one shared list while enabled, and its front is the main light.
 */
#include "engine/render/Light.h"

#include "engine/render/EnabledList.h"

namespace engine {

namespace {

EnabledList<Light>& Registry() {
    // Built on first use, whatever the static initialisation order.
    static EnabledList<Light> list;
    return list;
}

}  // namespace

Light* Light::Main() {
    const auto& lights = Registry().Items();
    return lights.empty() ? nullptr : lights.front();
}

void Light::OnEnable() {
    Registry().Add(this);
}

void Light::OnDisable() {
    Registry().Remove(this);
}

}  // namespace engine
