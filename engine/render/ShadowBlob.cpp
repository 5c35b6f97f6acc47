/*
 * Enabled blobs join one shared list and leave it when disabled, so the renderer's walk over All()
 * meets no disabled blob.
 */
#include "engine/render/ShadowBlob.h"

#include "engine/render/EnabledList.h"

namespace engine {

namespace {

EnabledList<ShadowBlob>& Registry() {
    static EnabledList<ShadowBlob> list;
    return list;
}

}  // namespace

const std::vector<ShadowBlob*>& ShadowBlob::All() {
    return Registry().Items();
}

void ShadowBlob::OnEnable() {
    Registry().Add(this);
}

void ShadowBlob::OnDisable() {
    Registry().Remove(this);
}

}  // namespace engine
