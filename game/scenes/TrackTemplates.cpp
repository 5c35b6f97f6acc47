#include "game/scenes/TrackTemplates.h"

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "game/level/CornerPlatformController.h"
#include "game/level/PlatformController.h"
#include "game/level/TrackLayers.h"

namespace Tarnwick {

namespace {

using engine::GameObject;
using engine::Material;
using engine::Mesh;
using engine::Vec3;
using engine::Vec4;

constexpr float kSlabThickness = 0.5f;
constexpr float kEdgeThickness = 1.1f;
constexpr float kEdgeInset = 0.2f;
constexpr float kRounding = 0.22f;

const Vec4 kSlabColor{0.97f, 0.97f, 1.0f, 1.0f};
const Vec4 kEdgeColor{0.71f, 0.76f, 0.93f, 1.0f};
const Vec4 kCornerColor{0.95f, 0.95f, 0.99f, 1.0f};

// A copy of `mesh` moved by `offset`, so a slab's origin can sit on its top face.
std::shared_ptr<Mesh> Shifted(const std::shared_ptr<Mesh>& mesh, const Vec3& offset) {
    std::vector<engine::MeshVertex> vertices = mesh->Vertices();
    for (engine::MeshVertex& vertex : vertices) {
        vertex.position += offset;
    }
    return std::make_shared<Mesh>(std::move(vertices), mesh->Indices());
}

// The light rounded top of a piece (footprint `width` x `length`, centred on the origin in x
// and starting `start` along z) and the darker, slightly inset band under it that shades its
// edge.
struct Slab {
    std::shared_ptr<Mesh> top;
    std::shared_ptr<Mesh> edge;
};

Slab MakeSlab(float width, float length, float centreZ) {
    const float edgeDrop = kSlabThickness + kEdgeThickness * 0.5f - 0.1f;
    return {Shifted(Mesh::RoundedBox({width, kSlabThickness, length}, kRounding),
                    {0, -kSlabThickness * 0.5f, centreZ}),
            Shifted(Mesh::RoundedBox({width - kEdgeInset, kEdgeThickness, length - kEdgeInset},
                                     kRounding),
                    {0, -edgeDrop, centreZ})};
}

engine::MeshRenderer& AddRenderer(GameObject& object, std::shared_ptr<Mesh> mesh,
                                  std::shared_ptr<Material> material) {
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    renderer.mesh = std::move(mesh);
    renderer.material = std::move(material);
    return renderer;
}

GameObject& AddPart(GameObject& root, const char* name, std::shared_ptr<Mesh> mesh,
                    std::shared_ptr<Material> material, const Vec3& position = Vec3(0.0f)) {
    GameObject& part = engine::CreateGameObject(name, &root.transform());
    part.transform().SetLocalPosition(position);
    AddRenderer(part, std::move(mesh), std::move(material));
    return part;
}

// The ground a falling pencil lands on: the slab's volume on the track layer.
void AddGround(GameObject& root, float width, float length, float centreZ) {
    auto& ground = root.AddComponent<engine::BoxCollider>();
    ground.SetSize({width, kSlabThickness, length});
    ground.SetCenter({0, -kSlabThickness * 0.5f, centreZ});
}

// A checkerboard of `columns` x `rows` cells, `cell` pixels each, drawn crisp.
std::shared_ptr<engine::Texture> Checker(int columns, int rows, int cell, const Vec4& a,
                                         const Vec4& b) {
    const int width = columns * cell;
    const int height = rows * cell;
    std::vector<uint8_t> pixels(static_cast<std::size_t>(width * height * 4));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Vec4& color = ((x / cell + y / cell) % 2 == 0) ? a : b;
            for (int channel = 0; channel < 4; ++channel) {
                pixels[static_cast<std::size_t>((y * width + x) * 4 + channel)] =
                    static_cast<uint8_t>(color[channel] * 255.0f + 0.5f);
            }
        }
    }
    auto texture = engine::Texture::FromPixels(width, height, std::move(pixels));
    texture->SetSmooth(false);
    return texture;
}

std::shared_ptr<Material> Textured(std::shared_ptr<engine::Texture> texture) {
    auto material = Material::Lit({1, 1, 1, 1});
    material->SetMainTexture(std::move(texture));
    return material;
}

}  // namespace

engine::Template TrackTemplates::Platform() {
    auto slab = std::make_shared<const Slab>(MakeSlab(kPlatformWidth, kPlatformLength, 0.0f));
    auto top = Material::Lit(kSlabColor);
    auto edge = Material::Lit(kEdgeColor);
    return {"Platform", [slab, top, edge](GameObject& root) {
                root.SetLayer(TrackLayers::kTrack);
                // The first renderer is the one the pool measures the platform by.
                AddRenderer(root, slab->top, top);
                AddPart(root, "Edge", slab->edge, edge);
                AddGround(root, kPlatformWidth, kPlatformLength, 0.0f);
                root.AddComponent<PlatformController>();
            }};
}

engine::Template TrackTemplates::Corner(CornerType cornerType) {
    const float half = kCornerSize * 0.5f;
    // The square's own origin is the corner's centre; its top face is at the path's height.
    auto slab = std::make_shared<const Slab>(MakeSlab(kCornerSize, kCornerSize, 0.0f));
    auto top = Material::Lit(kCornerColor);
    auto edge = Material::Lit(kEdgeColor);
    const bool left = cornerType == CornerType::LEFT_CORNER;
    return {left ? "Left Corner" : "Right Corner",
            [slab, top, edge, cornerType, left, half](GameObject& root) {
                root.SetLayer(TrackLayers::kTrack);
                GameObject& square = AddPart(root, "Square", slab->top, top, {0, 0, half});
                AddPart(square, "Edge", slab->edge, edge);
                AddGround(root, kCornerSize, kCornerSize, half);

                GameObject& exit = engine::CreateGameObject("NextPlatformPoint", &root.transform());
                exit.transform().SetLocalPosition({left ? -half : half, 0, half});
                exit.transform().SetLocalRotation(engine::Euler(0, left ? -90.0f : 90.0f, 0));

                auto& corner = root.AddComponent<CornerPlatformController>();
                corner.cornerType = cornerType;
                corner.playerLayerMask = TrackLayers::Mask(TrackLayers::kPlayer);
                corner.meshRenderer = square.GetComponent<engine::MeshRenderer>();
                corner.nextPlatformPoint = &exit.transform();
            }};
}

engine::Template TrackTemplates::FinishPlatform() {
    const float halfLength = kFinishLength * 0.5f;
    auto slab = std::make_shared<const Slab>(MakeSlab(kPlatformWidth, kFinishLength, halfLength));
    auto edge = Material::Lit(kEdgeColor);
    // Soft pastel squares over the whole platform, one unit each.
    auto floor = Textured(Checker(static_cast<int>(kPlatformWidth), static_cast<int>(kFinishLength),
                                  8, {1.0f, 0.97f, 0.99f, 1}, {0.99f, 0.8f, 0.88f, 1}));
    auto floorMesh = Mesh::Plane({kPlatformWidth - 0.4f, kFinishLength - 0.4f});
    // The finish line: two rows of small black and white squares.
    auto line = Textured(Checker(20, 2, 4, {0.12f, 0.12f, 0.16f, 1}, {1, 1, 1, 1}));
    auto lineMesh = Mesh::Plane({kPlatformWidth - 0.4f, 1.0f});
    auto post = Mesh::Cylinder(0.25f, 4.0f, 16);
    auto banner = Mesh::RoundedBox({kPlatformWidth + 1.0f, 0.9f, 0.4f}, 0.2f);
    auto postColor = Material::Lit({0.98f, 0.98f, 1.0f, 1});
    auto bannerColor = Material::Lit({1.0f, 0.55f, 0.66f, 1});
    auto slabColor = Material::Lit(kSlabColor);
    return {"FinishPlatform", [=](GameObject& root) {
                root.SetLayer(TrackLayers::kTrack);
                AddRenderer(root, slab->top, slabColor);
                AddPart(root, "Edge", slab->edge, edge);
                AddPart(root, "Checkers", floorMesh, floor, {0, 0.01f, halfLength});
                AddPart(root, "FinishLine", lineMesh, line, {0, 0.02f, kFinishLineDistance});
                const float postX = kPlatformWidth * 0.5f + 0.3f;
                AddPart(root, "LeftPost", post, postColor, {-postX, 2.0f, kFinishLineDistance});
                AddPart(root, "RightPost", post, postColor, {postX, 2.0f, kFinishLineDistance});
                AddPart(root, "Banner", banner, bannerColor, {0, 4.2f, kFinishLineDistance});
                AddGround(root, kPlatformWidth, kFinishLength, halfLength);

                GameObject& trigger = engine::CreateGameObject("FinishTrigger", &root.transform());
                trigger.SetLayer(TrackLayers::kFinish);
                auto& lineTrigger = trigger.AddComponent<engine::BoxCollider>();
                lineTrigger.SetTrigger(true);
                lineTrigger.SetSize({kPlatformWidth, 4.0f, 1.0f});
                lineTrigger.SetCenter({0, 2.0f, kFinishLineDistance});

                GameObject& point = engine::CreateGameObject("FinishPoint", &root.transform());
                point.transform().SetLocalPosition({0, 0, kFinishPointDistance});
                root.SetActive(false);
            }};
}

}  // namespace Tarnwick
