#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Bounds.h"

namespace engine {

// One corner of a mesh triangle in the mesh's own space. Its colour multiplies the material's
// (and the renderer's); the builders leave it white, Mesh::Merge paints each part's corners.
struct MeshVertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
    Vec4 color{1, 1, 1, 1};
};

class Mesh;

// One piece of a merged mesh: `mesh` moved into the merged mesh's space by `transform` and
// painted `color` (times its own vertex colours).
struct MeshPart {
    std::shared_ptr<const Mesh> mesh;
    Mat4 transform{1.0f};
    Vec4 color{1, 1, 1, 1};

    // The placement a child object with this local position, rotation (Euler angles in
    // degrees, as Euler()) and scale would have in its parent: Place(...) * Place(...) places
    // a part inside another.
    static Mat4 Place(const Vec3& position, const Vec3& eulerDegrees = Vec3(0.0f),
                      const Vec3& scale = Vec3(1.0f));
};

// Triangles with normals and texture coordinates, kept on the CPU side so meshes can be built
// and measured headless; the GL backend uploads them on first use and after `MarkChanged`.
//
// Triangles are wound counter-clockwise as seen from the side their normals face.
//
// The builders make the shapes a toy-like world is made of. Unless noted, a shape is centred on
// its origin; sizes are full sizes, not half sizes.
class Mesh {
public:
    Mesh() = default;
    // Takes the triangles as given and orders each one to face the way its corners' normals
    // point, so builders (and callers) need not mind the winding.
    Mesh(std::vector<MeshVertex> vertices, std::vector<uint32_t> indices);

    static std::shared_ptr<Mesh> Box(const Vec3& size);
    // The sides of a box, as bits of a RoundedBox's `leftOut`.
    enum BoxSide : unsigned {
        kBoxTop = 1u << 0,     // +y
        kBoxBottom = 1u << 1,  // -y
        kBoxRight = 1u << 2,   // +x
        kBoxLeft = 1u << 3,    // -x
        kBoxFront = 1u << 4,   // +z
        kBoxBack = 1u << 5,    // -z
    };
    // A box whose edges and corners are rounded with `radius` (at most half the smallest side),
    // each rounding cut into `segments` steps; 0 steps leave the edges sharp (a box of 12
    // triangles with the same bounds, for far off where a rounding is under a pixel). The sides in
    // `leftOut` (BoxSide bits) are not built: each side is its flat face and the half of the
    // rounded edges and corners around it that turns towards it, so a side no camera can see (a
    // slab's underside lying on another piece) costs no triangles. The mesh is then open there, and
    // its bounds stop where the built sides do.
    static std::shared_ptr<Mesh> RoundedBox(const Vec3& size, float radius, int segments = 3,
                                            unsigned leftOut = 0);
    // An upright prism of `sides` sides (6 makes a hexagonal pencil body, 24 looks round),
    // from y = -height/2 to +height/2, capped at both ends but those in `leftOut` (kBoxTop,
    // kBoxBottom): a cap inside another piece or on the ground costs no triangles.
    static std::shared_ptr<Mesh> Cylinder(float radius, float height, int sides = 24,
                                          unsigned leftOut = 0);
    // An upright cone with its base disc at y = 0 and its tip at y = height; `leftOut`
    // kBoxBottom leaves out the base (a spike standing on a plate).
    static std::shared_ptr<Mesh> Cone(float radius, float height, int sides = 24,
                                      unsigned leftOut = 0);
    static std::shared_ptr<Mesh> Sphere(float radius, int segments = 24, int rings = 12);
    // How much of a torus's tube is built: all of it, or only the half that faces away from
    // the ring's axis, for a ring whose inner half lies inside another solid (a coin's rim
    // around its disc) and so costs triangles no camera sees.
    enum class TorusTube { kWhole, kOuterHalf };
    // A ring lying in the xz plane: `radius` from the centre to the middle of the tube, which
    // has `tubeSides` sides around (the outer half gets half of them, at least two).
    static std::shared_ptr<Mesh> Torus(float radius, float tubeRadius, int segments = 32,
                                       int tubeSides = 12, TorusTube tube = TorusTube::kWhole);
    // A flat rectangle in the xz plane facing up, size.x wide and size.y deep.
    static std::shared_ptr<Mesh> Plane(const Vec2& size);
    // A flat shape given by its outline in the xy plane (a simple polygon, either direction),
    // extruded `depth` along z from z = -depth/2 to +depth/2, with both faces capped.
    static std::shared_ptr<Mesh> Extrude(const std::vector<Vec2>& outline, float depth);

    // One mesh holding every part's triangles, each moved into place and coloured, so a model
    // built of several fixed pieces draws in one call with one material (a white one shows
    // the parts' colours as they are). A part flattened to nothing by its transform is left
    // out.
    static std::shared_ptr<Mesh> Merge(const std::vector<MeshPart>& parts);

    const std::vector<MeshVertex>& Vertices() const { return vertices_; }
    const std::vector<uint32_t>& Indices() const { return indices_; }
    std::size_t TriangleCount() const { return indices_.size() / 3; }
    // The box around every vertex, in the mesh's own space.
    const Bounds& LocalBounds() const { return bounds_; }

    // Levels of detail: `far` is drawn in this mesh's place for an instance whose box lies
    // `depth` or more ahead of the camera at its nearest (along the view), where this mesh's
    // finer roundings and facets are a pixel or two on screen. Only the drawing changes: a
    // renderer keeps this mesh, so its bounds, and all that is measured by them, stay as they
    // are. The far mesh may have a far mesh of its own.
    void SetFarDetail(std::shared_ptr<const Mesh> far, float depth);
    bool HasFarDetail() const { return far_ != nullptr; }
    // The mesh to draw for an instance whose box's nearest point lies `depth` ahead.
    const Mesh& DetailAt(float depth) const {
        return far_ && depth >= farDepth_ ? far_->DetailAt(depth) : *this;
    }

    // Replaces the triangles (same rules as the constructor).
    void SetTriangles(std::vector<MeshVertex> vertices, std::vector<uint32_t> indices);
    void MarkChanged() { ++version_; }
    uint32_t Version() const { return version_; }

    // The renderer's own handles for the uploaded copy; 0 until uploaded. `gpuKey` tells the
    // copy's contents apart, so meshes with the same triangles can share one.
    uint32_t gpuHandle = 0;
    uint32_t gpuVersion = 0;
    uint64_t gpuKey = 0;

private:
    void OrientTriangles();

    std::vector<MeshVertex> vertices_;
    std::vector<uint32_t> indices_;
    Bounds bounds_;
    uint32_t version_ = 1;
    std::shared_ptr<const Mesh> far_;
    float farDepth_ = 0.0f;
};

}  // namespace engine
