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

constexpr int kSides = 6;
// The share of a segment's height its mesh fills; the rest is the seam to the next one.
constexpr float kSegmentFill = 0.9f;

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
    constexpr float band = 0.32f;
    constexpr float eraser = PencilModel::kCapHeight - band;
    AddMesh("Band", Mesh::Cylinder(PencilModel::kBodyRadius + 0.02f, band),
            Material::Lit({0.78f, 0.8f, 0.86f, 1}), {0, band * 0.5f, 0}, cap.transform());
    AddMesh("Eraser", Mesh::Cylinder(PencilModel::kBodyRadius - 0.01f, eraser),
            Material::Lit({1.0f, 0.55f, 0.62f, 1}), {0, band + eraser * 0.5f, 0}, cap.transform());
    return cap;
}

}  // namespace

std::shared_ptr<Mesh> PencilSegmentMesh(float height, int slice) {
    const auto prism = Mesh::Cylinder(PencilModel::kBodyRadius, height, kSides);
    std::vector<engine::MeshVertex> vertices = prism->Vertices();
    // The tile's v runs down the image; a segment's top is one slice above its foot.
    constexpr float kSliceV = 1.0f / PencilModel::kSkinSlices;
    const float footV = 1.0f - static_cast<float>(slice) * kSliceV;
    const float topV = footV - kSliceV * height / PencilModel::kSegmentHeight;
    for (engine::MeshVertex& vertex : vertices) {
        // The end caps keep their own mapping; they hide under the next segment and the band.
        if (vertex.normal.y != 0.0f) {
            continue;
        }
        const bool top = vertex.position.y > 0.0f;
        vertex.uv.y = top ? topV : footV;
    }
    return std::make_shared<Mesh>(std::move(vertices), prism->Indices());
}

GameObject& AddPencilModel(engine::Transform& parent, std::shared_ptr<Material> bodyMaterial,
                           int segments) {
    const engine::Vec3 tipDown{180, 0, 0};
    constexpr float tip = PencilModel::kTipHeight;
    // Both cones point down to the origin; the graphite's is a little steeper, so it shows
    // below the wood and ends in a thin dark ring.
    AddMesh("Graphite", Mesh::Cone(0.16f, 0.3f, 12), Material::Lit({0.25f, 0.25f, 0.3f, 1}),
            {0, 0.3f, 0}, parent)
        .transform()
        .SetLocalEulerAngles(tipDown);
    AddMesh("Wood", Mesh::Cone(PencilModel::kBodyRadius, tip, kSides),
            Material::Lit({0.98f, 0.84f, 0.64f, 1}), {0, tip, 0}, parent)
        .transform()
        .SetLocalEulerAngles(tipDown);

    GameObject& body = engine::CreateGameObject("Body", &parent);
    body.transform().SetLocalPosition({0, tip, 0});
    body.transform().SetLocalScale({1, static_cast<float>(segments), 1});
    constexpr float height = PencilModel::kSegmentHeight;
    const engine::Vec4 coreColor{0.86f, 0.68f, 0.48f, 1};
    GameObject& core =
        AddMesh("Core", Mesh::Cylinder(PencilModel::kBodyRadius - 0.03f, height, kSides),
                Material::Lit(coreColor), {0, height * 0.5f, 0}, body.transform());
    auto& stack = body.AddComponent<PencilBodyStack>();
    for (int slice = 0; slice < PencilModel::kSkinSlices; ++slice) {
        stack.segmentMeshes.push_back(PencilSegmentMesh(height * kSegmentFill, slice));
    }
    stack.segmentMaterial = std::move(bodyMaterial);
    stack.segmentHeight = height;
    stack.coreRenderer = core.GetComponent<engine::MeshRenderer>();
    stack.coreColor = coreColor;
    stack.capTrans = &AddCap(parent).transform();
    stack.capHeight = PencilModel::kCapHeight;
    stack.Layout();
    return body;
}

}  // namespace Tarnwick
