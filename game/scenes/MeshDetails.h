#pragma once

#include <cstddef>
#include <memory>
#include <utility>

#include "engine/render/Mesh.h"

namespace Tarnwick {

// A level piece's mesh with its levels of detail, from a table of details nearest first: each
// detail has the `depth` ahead of the camera from which it is drawn (the first one's is not
// read), `build(detail)` makes the mesh at it, and each coarser mesh becomes the far detail of
// the one before (engine::Mesh::SetFarDetail), unless it has no fewer triangles (a piece of
// only round parts is the same at the details that differ only in roundings). Returns the
// nearest.
template <class Detail, std::size_t Count, class Build>
std::shared_ptr<engine::Mesh> MeshWithDetails(const Detail (&details)[Count], Build build) {
    std::shared_ptr<engine::Mesh> nearest = build(details[0]);
    std::shared_ptr<engine::Mesh> coarsest = nearest;
    for (std::size_t i = 1; i < Count; ++i) {
        std::shared_ptr<engine::Mesh> mesh = build(details[i]);
        if (mesh->TriangleCount() < coarsest->TriangleCount()) {
            coarsest->SetFarDetail(mesh, details[i].depth);
            coarsest = std::move(mesh);
        }
    }
    return nearest;
}

}  // namespace Tarnwick
