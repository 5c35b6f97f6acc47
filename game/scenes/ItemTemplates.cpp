#include "game/scenes/ItemTemplates.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/level/TrackLayers.h"
#include "game/scenes/MeshDetails.h"
#include "game/scenes/PencilModel.h"
#include "game/track/BoosterController.h"
#include "game/track/DetractorController.h"
#include "game/track/ItemController.h"

namespace Tarnwick {

namespace {

using engine::GameObject;
using engine::Material;
using engine::Mesh;
using engine::MeshPart;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

// How high the items float over the platform.
constexpr float kItemHeight = 1.0f;

GameObject& AddPart(engine::Transform& parent, const char* name, std::shared_ptr<Mesh> mesh,
                    std::shared_ptr<Material> material, const Vec3& position,
                    const Vec3& eulerDegrees = Vec3(0.0f)) {
    GameObject& part = engine::CreateGameObject(name, &parent);
    part.transform().SetLocalPosition(position);
    part.transform().SetLocalEulerAngles(eulerDegrees);
    auto& renderer = part.AddComponent<engine::MeshRenderer>();
    renderer.mesh = std::move(mesh);
    renderer.material = std::move(material);
    return part;
}

std::shared_ptr<Material> Translucent(const Vec4& color) {
    auto material = Material::Lit(color);
    material->SetTransparent(true);
    return material;
}

// The points of an arc about the origin from `from` to `to` degrees (counter-clockwise when
// to > from), both ends included.
void AddArc(std::vector<Vec2>& outline, float radius, float from, float to, int steps) {
    for (int i = 0; i <= steps; ++i) {
        const float degrees =
            from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
        const float radians = glm::radians(degrees);
        outline.push_back({radius * std::cos(radians), radius * std::sin(radians)});
    }
}

// A horseshoe opening downwards: the bend on top, the arms down to y = -armLength.
std::vector<Vec2> HorseshoeOutline(float outer, float inner, float armLength) {
    std::vector<Vec2> outline{{outer, -armLength}};
    AddArc(outline, outer, 0.0f, 180.0f, 16);
    outline.push_back({-outer, -armLength});
    outline.push_back({-inner, -armLength});
    AddArc(outline, inner, 180.0f, 0.0f, 16);
    outline.push_back({inner, -armLength});
    return outline;
}

// A heraldic shield: flat top, straight sides, a rounded point at the bottom.
std::vector<Vec2> ShieldOutline(float halfWidth, float height) {
    return {{-halfWidth, height * 0.5f}, {halfWidth, height * 0.5f},
            {halfWidth, 0.0f},           {halfWidth * 0.7f, -height * 0.3f},
            {0.0f, -height * 0.5f},      {-halfWidth * 0.7f, -height * 0.3f},
            {-halfWidth, 0.0f}};
}

// A mesh and its material, made once per template and shared by every clone.
struct Look {
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> material;
};

GameObject& AddPart(engine::Transform& parent, const char* name, const Look& look,
                    const Vec3& position, const Vec3& eulerDegrees = Vec3(0.0f)) {
    return AddPart(parent, name, look.mesh, look.material, position, eulerDegrees);
}

// The item's root with its controller; `build` adds the model and returns its main renderer,
// whose box is the pick-up box.
template <class Build>
engine::Template ItemTemplate(const char* name, ItemType itemType, Build build) {
    return {name, [itemType, build](GameObject& root) {
                auto& item = root.AddComponent<ItemController>();
                item.itemType = itemType;
                item.playerLayerMask = TrackLayers::Mask(TrackLayers::kPlayer);
                item.meshRenderer = build(root.transform());
            }};
}

// Beside each item's main part, which is its pick-up box, its other fixed parts are one mesh,
// coloured part by part and drawn in a white material: every kind of item costs a draw call or
// two however many of it there are.
std::shared_ptr<Material> MergedPaint() {
    return Material::Lit({1, 1, 1, 1});
}

// How finely a coin is cut, by how far ahead it stands: its round parts' segments and the
// sides of its rim's tube. A coin is about 1.2 wide: some 50 pixels across 20 ahead of the
// camera, 20 at 50, where 16 and 8 segments leave its outline within half a pixel of the round.
struct CoinDetail {
    float depth;
    int segments;
    int rimSides;
};
constexpr CoinDetail kCoinDetails[] = {{0.0f, 32, 8}, {20.0f, 16, 8}, {50.0f, 8, 4}};

engine::Template Coin() {
    const Look disc{MeshWithDetails(kCoinDetails,
                                    [](const CoinDetail& detail) {
                                        return Mesh::Cylinder(0.55f, 0.14f, detail.segments);
                                    }),
                    Material::Lit({1.0f, 0.78f, 0.16f, 1})};
    // The rim's tube is as thick as the disc, so its inner half lies inside the disc: only the
    // outer half is built.
    const Look trim{
        MeshWithDetails(kCoinDetails,
                        [](const CoinDetail& detail) {
                            return Mesh::Merge(
                                {{Mesh::Torus(0.52f, 0.07f, detail.segments, detail.rimSides,
                                              Mesh::TorusTube::kOuterHalf),
                                  MeshPart::Place(Vec3(0.0f)),
                                  {0.93f, 0.6f, 0.1f, 1}},
                                 {Mesh::Cylinder(0.3f, 0.2f, detail.segments),
                                  MeshPart::Place(Vec3(0.0f)),
                                  {1.0f, 0.9f, 0.45f, 1}}});
                        }),
        MergedPaint()};
    return ItemTemplate("Coin", ItemType::COIN, [disc, trim](engine::Transform& root) {
        // Stood on its edge: the disc faces along the path. Its rim and raised face are one
        // child.
        GameObject& coin = AddPart(root, "Coin", disc, {0, kItemHeight, 0}, {90, 0, 0});
        AddPart(coin.transform(), "Trim", trim, Vec3(0.0f));
        return coin.GetComponent<engine::MeshRenderer>();
    });
}

// The steps a rounding on the gates' thin posts and bars, by how far ahead they stand. Two
// near: three looked the same and cost twice the triangles, and the gates were the most
// triangles of a level frame. From 30 ahead of the camera, where the roundings (0.07 to 0.12)
// are two or three pixels wide, one step; from 80, where they are about a pixel and a gate's
// posts four, none: the gates far down the path were a third of a busy frame's triangles, and
// every triangle on screen takes the software renderer's memory while the frame is drawn.
struct GateDetail {
    float depth;
    int roundingSteps;
};
constexpr GateDetail kGateDetails[] = {{0.0f, 2}, {30.0f, 1}, {80.0f, 0}};

engine::Template Magnet() {
    constexpr float kArm = 0.28f;
    constexpr float kTipY = -kArm - 0.1f;
    const Look shoe{Mesh::Extrude(HorseshoeOutline(0.5f, 0.24f, kArm), 0.3f),
                    Material::Lit({0.93f, 0.2f, 0.24f, 1})};
    const Vec4 tipColor{0.86f, 0.88f, 0.93f, 1};
    // Rounded like the gates' posts, as finely near and far.
    auto tipsMesh = [&tipColor](int steps) {
        const auto tip = Mesh::RoundedBox({0.26f, 0.2f, 0.3f}, 0.05f, steps);
        return Mesh::Merge({{tip, MeshPart::Place({-0.37f, kTipY, 0}), tipColor},
                            {tip, MeshPart::Place({0.37f, kTipY, 0}), tipColor}});
    };
    const Look tips{MeshWithDetails(kGateDetails,
                                    [&tipsMesh](const GateDetail& detail) {
                                        return tipsMesh(detail.roundingSteps);
                                    }),
                    MergedPaint()};
    return ItemTemplate("Magnet", ItemType::MAGNET, [shoe, tips](engine::Transform& root) {
        GameObject& magnet = AddPart(root, "Magnet", shoe, {0, kItemHeight + 0.15f, 0});
        AddPart(magnet.transform(), "Tips", tips, Vec3(0.0f));
        return magnet.GetComponent<engine::MeshRenderer>();
    });
}

engine::Template Shield() {
    const Look bubble{Mesh::Sphere(0.62f, 24, 12), Translucent({0.35f, 0.66f, 1.0f, 0.45f})};
    const Look emblem{Mesh::Extrude(ShieldOutline(0.26f, 0.62f), 0.12f),
                      Material::Lit({0.2f, 0.47f, 0.95f, 1})};
    const Look gloss{Mesh::Sphere(0.1f, 12, 6), Material::Unlit({1, 1, 1, 0.9f})};
    return ItemTemplate(
        "Shield", ItemType::SHIELD, [bubble, emblem, gloss](engine::Transform& root) {
            GameObject& shield = AddPart(root, "Bubble", bubble, {0, kItemHeight, 0});
            AddPart(shield.transform(), "Emblem", emblem, Vec3(0.0f));
            AddPart(shield.transform(), "Gloss", gloss, {-0.28f, 0.3f, -0.4f});
            return shield.GetComponent<engine::MeshRenderer>();
        });
}

engine::Template PencilItem() {
    constexpr int kSegments = 6;
    constexpr float kScale = 0.42f;
    // The model stands on its tip and is this tall before scaling.
    constexpr float kModelLength =
        PencilModel::kTipHeight + kSegments * PencilModel::kSegmentHeight + PencilModel::kCapHeight;
    const Look body{Mesh::Merge(PencilBodyParts({1.0f, 0.8f, 0.22f, 1}, kSegments)), MergedPaint()};
    const Look pieces{Mesh::Merge(PencilPieceParts(kSegments)), body.material};
    return ItemTemplate("PencilItem", ItemType::PENCIL, [body, pieces](engine::Transform& root) {
        // Lying across the path, centred on the item's axis, tilted a little to show its tip.
        GameObject& holder = engine::CreateGameObject("PencilItem", &root);
        holder.transform().SetLocalPosition({0, kItemHeight, 0});
        holder.transform().SetLocalEulerAngles({0, 0, 75});
        holder.transform().SetLocalScale(Vec3(kScale));
        // The body alone is the pick-up box; the tip and the cap are its sibling.
        const Vec3 foot{0, -kModelLength * 0.5f, 0};
        AddPart(holder.transform(), "Pieces", pieces, foot);
        return AddPart(holder.transform(), "Body", body, foot).GetComponent<engine::MeshRenderer>();
    });
}

// The gate's look, shared by every clone of one kind: the frame (two posts on their feet and
// the bar across them) as one mesh, and the translucent panel in it.
struct GateLook {
    std::shared_ptr<Mesh> frame;
    std::shared_ptr<Mesh> panel =
        Mesh::Box({ItemTemplates::kGateWidth - 0.2f, ItemTemplates::kGateHeight - 0.3f, 0.05f});
    std::shared_ptr<Material> framePaint = MergedPaint();
    std::shared_ptr<Material> glass;
    Vec4 textColor;
    Vec4 outlineColor;
};

// The posts' ends lie inside the feet and the bar, and the feet stand on the track: those
// sides are not built. Each rounding is cut into `steps`.
std::shared_ptr<Mesh> GateFrameMesh(const Vec4& color, int steps) {
    const auto post = Mesh::RoundedBox({0.24f, ItemTemplates::kGateHeight, 0.24f}, 0.1f, steps,
                                       Mesh::kBoxTop | Mesh::kBoxBottom);
    const auto foot = Mesh::RoundedBox({0.44f, 0.16f, 0.44f}, 0.07f, steps, Mesh::kBoxBottom);
    const float postX = ItemTemplates::kGateWidth * 0.5f;
    const float postY = ItemTemplates::kGateHeight * 0.5f;
    std::vector<MeshPart> parts{
        {Mesh::RoundedBox({ItemTemplates::kGateWidth + 0.24f, 0.26f, 0.28f}, 0.12f, steps),
         MeshPart::Place({0, ItemTemplates::kGateHeight, 0}), color}};
    for (float side : {-1.0f, 1.0f}) {
        parts.push_back({post, MeshPart::Place({side * postX, postY, 0}), color});
        parts.push_back({foot, MeshPart::Place({side * postX, 0.08f, 0}), color});
    }
    return Mesh::Merge(parts);
}

// The frame, the panel and the amount's label; returns the label.
engine::Text& BuildGate(GameObject& root, const GateLook& look) {
    engine::Transform& base = root.transform();
    const float postY = ItemTemplates::kGateHeight * 0.5f;
    AddPart(base, "Frame", look.frame, look.framePaint, Vec3(0.0f));
    AddPart(base, "Panel", look.panel, look.glass, {0, postY + 0.05f, 0});

    // The label stands in the scene and always faces the camera, big enough to read from afar.
    GameObject& label = engine::CreateGameObject("AmountLabel", &base);
    label.transform().SetLocalPosition({0, postY, 0});
    label.AddComponent<engine::RectTransform>();
    auto& canvas = label.AddComponent<engine::Canvas>();
    canvas.SetMode(engine::Canvas::RenderMode::World);
    canvas.SetWorldSize({360, 220});
    canvas.SetReferenceDistance(20.0f);
    // In front of the frame's own posts, behind anything standing before the gate.
    canvas.SetDepthPull(0.3f);
    auto& text = label.AddComponent<engine::Text>();
    text.SetFontSize(150.0f);
    text.SetColor(look.textColor);
    text.SetEffect(engine::Text::Effect::Outline, look.outlineColor, {5, -5});
    text.SetRaycastTarget(false);
    return text;
}

template <class Gate>
engine::Template GateTemplate(const char* name, const Vec4& frame, const Vec4& glass,
                              const Vec4& outline, engine::Text* Gate::*label) {
    auto look = std::make_shared<GateLook>();
    look->frame = MeshWithDetails(kGateDetails, [&frame](const GateDetail& detail) {
        return GateFrameMesh(frame, detail.roundingSteps);
    });
    look->glass = Translucent(glass);
    look->textColor = {1, 1, 1, 1};
    look->outlineColor = outline;
    return {name, [look, label](GameObject& root) {
                engine::Text& text = BuildGate(root, *look);
                auto& gate = root.AddComponent<Gate>();
                gate.playerLayerMask = TrackLayers::Mask(TrackLayers::kPlayer);
                gate.*label = &text;
            }};
}

}  // namespace

engine::Template ItemTemplates::Item(ItemType itemType) {
    switch (itemType) {
        case ItemType::MAGNET:
            return Magnet();
        case ItemType::SHIELD:
            return Shield();
        case ItemType::PENCIL:
            return PencilItem();
        case ItemType::COIN:
            break;
    }
    return Coin();
}

engine::Template ItemTemplates::Booster() {
    return GateTemplate<BoosterController>("Booster", {0.25f, 0.78f, 0.42f, 1},
                                           {0.35f, 0.92f, 0.5f, 0.38f}, {0.1f, 0.45f, 0.2f, 1},
                                           &BoosterController::boostAmountText);
}

engine::Template ItemTemplates::Detractor() {
    return GateTemplate<DetractorController>("Detractor", {0.92f, 0.3f, 0.32f, 1},
                                             {1.0f, 0.4f, 0.42f, 0.38f}, {0.6f, 0.12f, 0.15f, 1},
                                             &DetractorController::detractAmountText);
}

}  // namespace Tarnwick
