/*
 * Keeps one shared list of the enabled renderers, maintained by the enable and disable hooks, and
 * works out a renderer's world box afresh on each call from its mesh's bounds and its object's
 * transform.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/EnabledList.h"
#include "engine/render/Mesh.h"

namespace engine {

namespace {

EnabledList<MeshRenderer>& Registry() {
    static EnabledList<MeshRenderer> list;
    return list;
}

}  // namespace

Bounds MeshRenderer::WorldBounds() const {
    if (!mesh) {
        return {};
    }
    return mesh->LocalBounds().Transformed(transform().LocalToWorld());
}

const std::vector<MeshRenderer*>& MeshRenderer::All() {
    return Registry().Items();
}

void MeshRenderer::OnEnable() {
    Registry().Add(this);
}

void MeshRenderer::OnDisable() {
    Registry().Remove(this);
}

}  // namespace engine
