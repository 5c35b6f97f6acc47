/*
 * Turns raw triangle lists into meshes and bakes several placed meshes into one. The constructor
 * and later replacements both go through SetTriangles, which stores the arrays, measures the
 * bounds, settles the winding and raises the version, so these stay in step with the vertices.
 * Merge only gathers moved and painted corners, then hands them to the constructor for the same
 * treatment.
 */
#include "engine/render/Mesh.h"

#include <cmath>
#include <utility>

namespace engine {

Mat4 MeshPart::Place(const Vec3& position, const Vec3& eulerDegrees, const Vec3& scale) {
    return glm::translate(Mat4(1.0f), position) * glm::mat4_cast(Euler(eulerDegrees)) *
           glm::scale(Mat4(1.0f), scale);
}

std::shared_ptr<Mesh> Mesh::Merge(const std::vector<MeshPart>& parts) {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    for (const MeshPart& part : parts) {
        const glm::mat3 linear(part.transform);
        if (!part.mesh || std::abs(glm::determinant(linear)) < 1e-12f) {
            continue;
        }
        // The inverse transpose keeps normals perpendicular under uneven scale: with scale (2, 1,
        // 1), a normal along (1, 1, 0) turns to (0.5, 1, 0) before normalizing. The determinant
        // test above guarantees that the inverse exists.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
        const auto first = static_cast<uint32_t>(vertices.size());
        for (const MeshVertex& vertex : part.mesh->Vertices()) {
            vertices.push_back({Vec3(part.transform * Vec4(vertex.position, 1.0f)),
                                glm::normalize(normalMatrix * vertex.normal), vertex.uv,
                                vertex.color * part.color});
        }
        for (uint32_t index : part.mesh->Indices()) {
            indices.push_back(first + index);
        }
    }
    // The constructor turns triangles a mirroring transform flipped back to face their normals.
    return std::make_shared<Mesh>(std::move(vertices), std::move(indices));
}

Mesh::Mesh(std::vector<MeshVertex> vertices, std::vector<uint32_t> indices) {
    SetTriangles(std::move(vertices), std::move(indices));
}

void Mesh::SetTriangles(std::vector<MeshVertex> vertices, std::vector<uint32_t> indices) {
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    // Integer division drops an incomplete last triangle: 8 indices become 8 / 3 * 3 = 6.
    indices_.resize(indices_.size() / 3 * 3);
    bounds_ = {};
    for (const MeshVertex& vertex : vertices_) {
        bounds_.Encapsulate(vertex.position);
    }
    OrientTriangles();
    MarkChanged();
}

void Mesh::SetFarDetail(std::shared_ptr<const Mesh> far, float depth) {
    far_ = std::move(far);
    farDepth_ = depth;
}

// The world is left-handed, so a triangle that reads counter-clockwise from the side it faces
// has its plain cross product (b - a) x (c - a) pointing away from that side.
void Mesh::OrientTriangles() {
    for (std::size_t i = 0; i + 2 < indices_.size(); i += 3) {
        const MeshVertex& a = vertices_[indices_[i]];
        const MeshVertex& b = vertices_[indices_[i + 1]];
        const MeshVertex& c = vertices_[indices_[i + 2]];
        Vec3 cross = glm::cross(b.position - a.position, c.position - a.position);
        // Every index must be below the vertex count. A cross product along the summed normals
        // means the wrong winding, and swapping two corners reverses it.
        if (glm::dot(cross, a.normal + b.normal + c.normal) > 0.0f) {
            std::swap(indices_[i + 1], indices_[i + 2]);
        }
    }
}

}  // namespace engine
