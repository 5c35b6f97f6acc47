/*
 * Builds an upright pencil from cones, prisms and cylinders, with its point at the origin and its
 * height set by a segment count. Two routes share the same mesh helpers and heights: one returns
 * placed, coloured parts for merging, the other creates objects under a parent and hands the
 * segment meshes, material and cap to a PencilBodyStack on the body. A piece moved on one route
 * has to move on the other too, or the two pencils differ. Tinting comes after the object route,
 * because it finds the pieces by the names given there.
 */
#include "game/scenes/PencilModel.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/player/PencilBodyStack.h"

namespace Tarnwick {

namespace {

using engine::GameObject;
using engine::Material;
using engine::Mesh;

// Shared by the body's prism and the wooden cone, so that the cone's faces carry on from the
// body's.
constexpr int kSides = 6;
// The pieces besides the body, which TintWithBody tints.
constexpr const char* kTintedPieces[] = {"Graphite", "Wood", "Band", "Eraser"};
constexpr float kBandHeight = 0.32f;
// What the band leaves of the cap: 0.77 - 0.32 = 0.45. Band and eraser thus fill exactly the cap
// height given to the stack.
constexpr float kEraserHeight = PencilModel::kCapHeight - kBandHeight;
constexpr float kGraphiteHeight = 0.3f;
const engine::Vec4 kGraphiteColor{0.25f, 0.25f, 0.3f, 1};
const engine::Vec4 kWoodColor{0.98f, 0.84f, 0.64f, 1};
const engine::Vec4 kBandColor{0.78f, 0.8f, 0.86f, 1};
const engine::Vec4 kEraserColor{1.0f, 0.55f, 0.62f, 1};
// A cone's base is at its origin, so after this half turn it must be raised by its own height to
// bring its point to 0.
const engine::Vec3 kTipDown{180, 0, 0};

// Both cones point down to the origin; the graphite's is a little steeper, so it shows below
// the wood and ends in a thin dark ring.
std::shared_ptr<Mesh> GraphiteMesh() {
    // At its top, 0.3 up, its radius is 0.16 where the wood's is 0.15; that difference is the
    // ring.
    return Mesh::Cone(0.16f, kGraphiteHeight, 12);
}

std::shared_ptr<Mesh> WoodMesh() {
    return Mesh::Cone(PencilModel::kBodyRadius, PencilModel::kTipHeight, kSides);
}

std::shared_ptr<Mesh> BandMesh() {
    // At 0.44 it stands out past the body's 0.42 and covers the end of the top segment.
    return Mesh::Cylinder(PencilModel::kBodyRadius + 0.02f, kBandHeight);
}

std::shared_ptr<Mesh> EraserMesh() {
    return Mesh::Cylinder(PencilModel::kBodyRadius - 0.01f, kEraserHeight);
}

GameObject& AddMesh(const char* name, std::shared_ptr<Mesh> mesh,
                    std::shared_ptr<Material> material, const engine::Vec3& position,
                    engine::Transform& parent) {
    GameObject& object = engine::CreateGameObject(name, &parent);
    object.transform().SetLocalPosition(position);
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    renderer.mesh = std::move(mesh);
    renderer.material = std::move(material);
    return object;
}

// Band and eraser, from the cap's origin up.
GameObject& AddCap(engine::Transform& parent) {
    GameObject& cap = engine::CreateGameObject("Cap", &parent);
    // Cylinders are centred on their origin, so each is raised by half its height: the band to
    // 0.16, the eraser to 0.32 + 0.225 = 0.545.
    AddMesh("Band", BandMesh(), Material::Lit(kBandColor), {0, kBandHeight * 0.5f, 0},
            cap.transform());
    AddMesh("Eraser", EraserMesh(), Material::Lit(kEraserColor),
            {0, kBandHeight + kEraserHeight * 0.5f, 0}, cap.transform());
    return cap;
}

}  // namespace

std::shared_ptr<Mesh> PencilSegmentMesh(float height, int slice) {
    const auto prism = Mesh::Cylinder(PencilModel::kBodyRadius, height, kSides);
    std::vector<engine::MeshVertex> vertices = prism->Vertices();
    // The tile's v runs down the image; a segment's top is one slice above its foot.
    constexpr float kSliceV = 1.0f / PencilModel::kSkinSlices;
    const float footV = 1.0f - static_cast<float>(slice) * kSliceV;
    // Slice 0 runs from v = 1 at its foot to 11/12 at its top, slice 11 from 1/12 to 0. A height
    // below a whole segment takes proportionally less of the slice, so the pattern isn't squashed.
    const float topV = footV - kSliceV * height / PencilModel::kSegmentHeight;
    for (engine::MeshVertex& vertex : vertices) {
        // The end caps keep their own mapping; they hide under the next segment and the band.
        if (vertex.normal.y != 0.0f) {
            continue;
        }
        const bool top = vertex.position.y > 0.0f;
        vertex.uv.y = top ? topV : footV;
    }
    // Only v has changed, not the number or order of vertices, so the prism's indices still fit.
    return std::make_shared<Mesh>(std::move(vertices), prism->Indices());
}

std::vector<engine::MeshPart> PencilBodyParts(const engine::Vec4& bodyColor, int segments) {
    using engine::MeshPart;
    constexpr float height = PencilModel::kSegmentHeight;
    const auto segment = PencilSegmentMesh(height, 0);
    std::vector<MeshPart> parts;
    for (int i = 0; i < segments; ++i) {
        // The half segment is there because the mesh is centred: the first one sits at 0.84 + 0.11
        // = 0.95, its foot on the tip's top.
        const float y = PencilModel::kTipHeight + (static_cast<float>(i) + 0.5f) * height;
        parts.push_back({segment, MeshPart::Place({0, y, 0}), bodyColor});
    }
    return parts;
}

std::vector<engine::MeshPart> PencilPieceParts(int segments) {
    using engine::MeshPart;
    constexpr float tip = PencilModel::kTipHeight;
    // With 11 segments the cap starts at 0.84 + 11 * 0.22 = 3.26.
    const float capFoot = tip + static_cast<float>(segments) * PencilModel::kSegmentHeight;
    return {{GraphiteMesh(), MeshPart::Place({0, kGraphiteHeight, 0}, kTipDown), kGraphiteColor},
            {WoodMesh(), MeshPart::Place({0, tip, 0}, kTipDown), kWoodColor},
            {BandMesh(), MeshPart::Place({0, capFoot + kBandHeight * 0.5f, 0}), kBandColor},
            {EraserMesh(), MeshPart::Place({0, capFoot + kBandHeight + kEraserHeight * 0.5f, 0}),
             kEraserColor}};
}

GameObject& AddPencilModel(engine::Transform& parent, std::shared_ptr<Material> bodyMaterial,
                           int segments) {
    constexpr float tip = PencilModel::kTipHeight;
    AddMesh("Graphite", GraphiteMesh(), Material::Lit(kGraphiteColor), {0, kGraphiteHeight, 0},
            parent)
        .transform()
        .SetLocalEulerAngles(kTipDown);
    AddMesh("Wood", WoodMesh(), Material::Lit(kWoodColor), {0, tip, 0}, parent)
        .transform()
        .SetLocalEulerAngles(kTipDown);

    GameObject& body = engine::CreateGameObject("Body", &parent);
    body.transform().SetLocalPosition({0, tip, 0});
    body.transform().SetLocalScale({1, static_cast<float>(segments), 1});
    constexpr float height = PencilModel::kSegmentHeight;
    auto& stack = body.AddComponent<PencilBodyStack>();
    for (int slice = 0; slice < PencilModel::kSkinSlices; ++slice) {
        stack.segmentMeshes.push_back(PencilSegmentMesh(height, slice));
    }
    stack.segmentMaterial = std::move(bodyMaterial);
    stack.segmentHeight = height;
    // The cap is the body's sibling, not its child, so the body's y scale doesn't stretch it.
    stack.capTrans = &AddCap(parent).transform();
    stack.capHeight = PencilModel::kCapHeight;
    stack.Layout();
    return body;
}

void TintWithBody(GameObject& body) {
    // `body` needs its stack and its parent, and each listed piece must exist with a renderer and
    // material: the lookups are used unchecked. Renaming a piece where it is created means
    // renaming it in kTintedPieces.
    auto& stack = *body.GetComponent<PencilBodyStack>();
    const engine::Transform& pencil = *body.transform().Parent();
    for (const char* name : kTintedPieces) {
        engine::Transform* piece = pencil.Find(name);
        auto* renderer = piece->gameObject().GetComponent<engine::MeshRenderer>();
        // Records the colour the piece has at this moment as its own, so call this before anything
        // recolours the pieces. Each call appends, so a second one would list them twice.
        stack.tintedParts.push_back({renderer, renderer->material->Color()});
    }
}

}  // namespace Tarnwick
