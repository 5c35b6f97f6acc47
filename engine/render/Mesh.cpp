#include "engine/render/Mesh.h"

#include <utility>

namespace engine {

Mesh::Mesh(std::vector<MeshVertex> vertices, std::vector<uint32_t> indices) {
    SetTriangles(std::move(vertices), std::move(indices));
}

void Mesh::SetTriangles(std::vector<MeshVertex> vertices, std::vector<uint32_t> indices) {
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    indices_.resize(indices_.size() / 3 * 3);
    bounds_ = {};
    for (const MeshVertex& vertex : vertices_) {
        bounds_.Encapsulate(vertex.position);
    }
    OrientTriangles();
    MarkChanged();
}

// The world is left-handed, so a triangle that reads counter-clockwise from the side it faces
// has its plain cross product (b - a) x (c - a) pointing away from that side.
void Mesh::OrientTriangles() {
    for (std::size_t i = 0; i + 2 < indices_.size(); i += 3) {
        const MeshVertex& a = vertices_[indices_[i]];
        const MeshVertex& b = vertices_[indices_[i + 1]];
        const MeshVertex& c = vertices_[indices_[i + 2]];
        Vec3 cross = glm::cross(b.position - a.position, c.position - a.position);
        if (glm::dot(cross, a.normal + b.normal + c.normal) > 0.0f) {
            std::swap(indices_[i + 1], indices_[i + 2]);
        }
    }
}

}  // namespace engine
