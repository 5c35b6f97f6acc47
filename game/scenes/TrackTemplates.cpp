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
#include "game/scenes/MeshDetails.h"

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
// The steps a rounding, by how far ahead of the camera a piece's nearest point lies. Two near:
// the rounding is small on screen over a long piece, and a third step cost half again as many
// triangles for shading no one can tell apart. From 50, where the rounding is three or four
// pixels wide, one step; from 100, where it is under two and the pieces there are a strip of
// the path's far turns, none. The finish's banner, big and passed close under, has three near.
struct TrackDetail {
    float depth;
    int roundingSteps;
    int bannerSteps;
};
constexpr TrackDetail kDetails[] = {{0.0f, 2, 3}, {50.0f, 1, 1}, {100.0f, 0, 0}};

const Vec4 kSlabColor{0.97f, 0.97f, 1.0f, 1.0f};
const Vec4 kEdgeColor{0.71f, 0.76f, 0.93f, 1.0f};
const Vec4 kCornerColor{0.95f, 0.95f, 0.99f, 1.0f};

// The light rounded top of a piece (footprint `width` x `length`, centred on the origin in x
// and on `centreZ` along z, its top face at y = 0) and the darker, slightly inset band under
// it that shades its edge, as parts of one mesh in `topColor` and kEdgeColor.
//
// The band reaches 0.1 up into the slab, so its top side lies inside the slab and is not built.
// The slab's underside stays: its rim shows as a thin line on a piece seen from far to the
// side. The roundings are cut into `steps`.
std::vector<engine::MeshPart> SlabParts(float width, float length, float centreZ,
                                        const Vec4& topColor, int steps) {
    const float edgeDrop = kSlabThickness + kEdgeThickness * 0.5f - 0.1f;
    return {{Mesh::RoundedBox({width, kSlabThickness, length}, kRounding, steps),
             engine::MeshPart::Place({0, -kSlabThickness * 0.5f, centreZ}), topColor},
            {Mesh::RoundedBox({width - kEdgeInset, kEdgeThickness, length - kEdgeInset}, kRounding,
                              steps, Mesh::kBoxTop),
             engine::MeshPart::Place({0, -edgeDrop, centreZ}), kEdgeColor}};
}

// A slab of SlabParts as one mesh, at each of kDetails.
std::shared_ptr<Mesh> SlabMesh(float width, float length, const Vec4& topColor) {
    return MeshWithDetails(kDetails, [&](const TrackDetail& detail) {
        return Mesh::Merge(SlabParts(width, length, 0.0f, topColor, detail.roundingSteps));
    });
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

// The finish platform's slab, the posts either side of the finish line and the banner over
// it, with its roundings cut into `steps`. The posts stand on the slab: no bottom caps.
std::shared_ptr<Mesh> FinishFrameMesh(int steps, int bannerSteps) {
    const float halfLength = TrackTemplates::kFinishLength * 0.5f;
    const float postX = TrackTemplates::kPlatformWidth * 0.5f + 0.3f;
    auto post = Mesh::Cylinder(0.25f, 4.0f, 16, Mesh::kBoxBottom);
    const Vec4 postColor{0.98f, 0.98f, 1.0f, 1};
    const float lineZ = TrackTemplates::kFinishLineDistance;
    std::vector<engine::MeshPart> parts =
        SlabParts(TrackTemplates::kPlatformWidth, TrackTemplates::kFinishLength, halfLength,
                  kSlabColor, steps);
    parts.push_back({post, engine::MeshPart::Place({-postX, 2.0f, lineZ}), postColor});
    parts.push_back({post, engine::MeshPart::Place({postX, 2.0f, lineZ}), postColor});
    parts.push_back(
        {Mesh::RoundedBox({TrackTemplates::kPlatformWidth + 1.0f, 0.9f, 0.4f}, 0.2f, bannerSteps),
         engine::MeshPart::Place({0, 4.2f, lineZ}),
         {1.0f, 0.55f, 0.66f, 1}});
    return Mesh::Merge(parts);
}

}  // namespace

engine::Template TrackTemplates::Platform() {
    auto slab = SlabMesh(kPlatformWidth, kPlatformLength, kSlabColor);
    auto paint = Material::Lit({1, 1, 1, 1});
    return {"Platform", [slab, paint](GameObject& root) {
                root.SetLayer(TrackLayers::kTrack);
                // The pool measures the platform by its first renderer.
                AddRenderer(root, slab, paint);
                AddGround(root, kPlatformWidth, kPlatformLength, 0.0f);
                root.AddComponent<PlatformController>();
            }};
}

engine::Template TrackTemplates::Corner(CornerType cornerType) {
    const float half = kCornerSize * 0.5f;
    // The square's own origin is the corner's centre; its top face is at the path's height.
    auto slab = SlabMesh(kCornerSize, kCornerSize, kCornerColor);
    auto paint = Material::Lit({1, 1, 1, 1});
    const bool left = cornerType == CornerType::LEFT_CORNER;
    return {left ? "Left Corner" : "Right Corner",
            [slab, paint, cornerType, left, half](GameObject& root) {
                root.SetLayer(TrackLayers::kTrack);
                GameObject& square = AddPart(root, "Square", slab, paint, {0, 0, half});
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
    auto frame = MeshWithDetails(kDetails, [](const TrackDetail& detail) {
        return FinishFrameMesh(detail.roundingSteps, detail.bannerSteps);
    });
    auto paint = Material::Lit({1, 1, 1, 1});
    // Soft pastel squares over the whole platform, one unit each.
    auto floor = Textured(Checker(static_cast<int>(kPlatformWidth), static_cast<int>(kFinishLength),
                                  8, {1.0f, 0.97f, 0.99f, 1}, {0.99f, 0.8f, 0.88f, 1}));
    auto floorMesh = Mesh::Plane({kPlatformWidth - 0.4f, kFinishLength - 0.4f});
    // The finish line: two rows of small black and white squares.
    auto line = Textured(Checker(20, 2, 4, {0.12f, 0.12f, 0.16f, 1}, {1, 1, 1, 1}));
    auto lineMesh = Mesh::Plane({kPlatformWidth - 0.4f, 1.0f});
    return {"FinishPlatform", [=](GameObject& root) {
                root.SetLayer(TrackLayers::kTrack);
                AddRenderer(root, frame, paint);
                AddPart(root, "Checkers", floorMesh, floor, {0, 0.01f, halfLength});
                AddPart(root, "FinishLine", lineMesh, line, {0, 0.02f, kFinishLineDistance});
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
