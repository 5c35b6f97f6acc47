#include "game/scenes/ObstacleTemplates.h"

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/level/TrackLayers.h"
#include "game/scenes/MeshDetails.h"
#include "game/scenes/TrackTemplates.h"
#include "game/track/SawObstacleController.h"
#include "game/track/SpikeObstacleController.h"
#include "game/track/SpinnerObstacleController.h"
#include "game/track/SwingerObstacleController.h"

namespace Tarnwick {

namespace {

using engine::GameObject;
using engine::Material;
using engine::Mesh;
using engine::MeshPart;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;
using MeshPtr = std::shared_ptr<Mesh>;
using MaterialPtr = std::shared_ptr<Material>;

// How finely an obstacle's parts are cut, by how far ahead of the camera they stand: the steps
// of a rounding, the sides of a round part and of a spike. Two steps a rounding near on the
// obstacles' small rounded bars and plates: a third looked the same on screen and cost twice
// the triangles. From 30 ahead, where the roundings (0.06 to 0.1) are two or three pixels wide
// and a hub a dozen, one step and half the sides; from 80, where the roundings are under a
// pixel, none, and four-sided spikes (a spike's base is then four pixels across). The round
// parts keep 12 sides there: fewer would narrow their box.
struct Detail {
    float depth;
    int roundingSteps;
    int roundSides;
    int spikeSides;
};
constexpr Detail kDetails[] = {{0.0f, 2, 24, 12}, {30.0f, 1, 12, 8}, {80.0f, 0, 12, 4}};

// Red and grey, so every obstacle reads as danger at a glance.
const Vec4 kRed{0.92f, 0.2f, 0.22f, 1};
const Vec4 kSteel{0.72f, 0.75f, 0.8f, 1};
const Vec4 kDarkGrey{0.36f, 0.38f, 0.44f, 1};
const Vec4 kWhite{0.97f, 0.97f, 0.98f, 1};

// An obstacle's fixed parts are one mesh, and each of its moving parts another, coloured part
// by part and drawn with one white material all the templates share: an obstacle costs a draw
// call or two however many pieces it is built of.

GameObject& AddPart(engine::Transform& parent, const char* name, const Vec3& position,
                    MeshPtr mesh = nullptr, MaterialPtr material = nullptr) {
    GameObject& part = engine::CreateGameObject(name, &parent);
    part.transform().SetLocalPosition(position);
    if (mesh) {
        auto& renderer = part.AddComponent<engine::MeshRenderer>();
        renderer.mesh = std::move(mesh);
        renderer.material = std::move(material);
    }
    return part;
}

// A box the pencil's probe finds, on the obstacle layer.
void AddBoxHit(GameObject& part, const Vec3& size, const Vec3& center = Vec3(0.0f)) {
    part.SetLayer(TrackLayers::kObstacle);
    auto& box = part.AddComponent<engine::BoxCollider>();
    box.SetSize(size);
    box.SetCenter(center);
}

void AddCapsuleHit(GameObject& part, float radius, float height,
                   engine::CapsuleCollider::Direction direction) {
    part.SetLayer(TrackLayers::kObstacle);
    auto& capsule = part.AddComponent<engine::CapsuleCollider>();
    capsule.SetRadius(radius);
    capsule.SetHeight(height);
    capsule.SetDirection(direction);
}

// ---- Spikes: steel cones in rows on a red plate. ----

constexpr float kSpikePlateHeight = 0.16f;
constexpr float kSpikeSpacing = 0.5f;
constexpr float kSpikeHeight = 0.8f;

// The cones stand on the plate: their bases are not built.
MeshPtr SpikeMesh(float width, float depth, const Detail& detail) {
    const MeshPtr cone = Mesh::Cone(0.21f, kSpikeHeight, detail.spikeSides, Mesh::kBoxBottom);
    std::vector<MeshPart> parts{
        {Mesh::RoundedBox({width, kSpikePlateHeight, depth}, 0.06f, detail.roundingSteps),
         MeshPart::Place(Vec3(0.0f)), kRed}};
    const int columns = static_cast<int>(std::lround(width / kSpikeSpacing));
    const int rows = static_cast<int>(std::lround(depth / kSpikeSpacing));
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const Vec3 at{(column - (columns - 1) * 0.5f) * kSpikeSpacing, kSpikePlateHeight * 0.5f,
                          (row - (rows - 1) * 0.5f) * kSpikeSpacing};
            parts.push_back({cone, MeshPart::Place(at), kSteel});
        }
    }
    return Mesh::Merge(parts);
}

engine::Template Spike(const char* name, float width, float depth, MaterialPtr paint) {
    MeshPtr mesh = MeshWithDetails(
        kDetails, [=](const Detail& detail) { return SpikeMesh(width, depth, detail); });
    return {
        name, [mesh, paint, width, depth](GameObject& root) {
            AddPart(root.transform(), "Plate", {0, kSpikePlateHeight * 0.5f, 0}, mesh, paint);
            const float height = kSpikePlateHeight + kSpikeHeight;
            AddBoxHit(root, {width - 0.1f, height * 0.85f, depth - 0.1f}, {0, height * 0.425f, 0});
            root.AddComponent<SpikeObstacleController>().spikeObstacleSize = {width, height, depth};
        }};
}

// ---- Saws: a toothed blade rolling on a red line with a dark slot. ----

// The line at scale 1 suits horizontalLength 5: it runs 5 units either way.
constexpr float kRedLineLength = 10.0f;
constexpr float kBladeDepth = 0.14f;
constexpr int kBladeTeeth = 18;

// A saw blade's outline in its xy plane: teeth with a sloped back and a straight front.
std::vector<Vec2> BladeOutline(float radius) {
    const float root = radius * 0.82f;
    const float step = 2.0f * engine::kPi / kBladeTeeth;
    std::vector<Vec2> outline;
    for (int tooth = 0; tooth < kBladeTeeth; ++tooth) {
        const float start = tooth * step;
        const float peak = start + step * 0.8f;
        outline.push_back({root * std::cos(start), root * std::sin(start)});
        outline.push_back({radius * std::cos(peak), radius * std::sin(peak)});
        outline.push_back({root * std::cos(peak), root * std::sin(peak)});
    }
    return outline;
}

struct SawMeshes {
    // The blade alone, whose corners make its collider's hull.
    MeshPtr blade;
    // The blade with its hub, and the line with its slot.
    MeshPtr wheel;
    MeshPtr line =
        Mesh::Merge({{Mesh::Plane({kRedLineLength, 0.4f}), MeshPart::Place(Vec3(0.0f)), kRed},
                     {Mesh::Plane({kRedLineLength - 0.3f, 0.14f}), MeshPart::Place({0, 0.005f, 0}),
                      kDarkGrey}});
};

struct SawTuning {
    int horizontalLength;
    float radius;
    float minSpeed;
    float maxSpeed;
};

engine::Template Saw(const char* name, SawTuning tuning, MaterialPtr paint) {
    auto meshes = std::make_shared<SawMeshes>();
    meshes->blade = Mesh::Extrude(BladeOutline(tuning.radius), kBladeDepth);
    // The teeth stay as they are at every distance: they are what makes it a saw.
    meshes->wheel = MeshWithDetails(kDetails, [&meshes, &tuning](const Detail& detail) {
        return Mesh::Merge(
            {{meshes->blade, MeshPart::Place(Vec3(0.0f)), kSteel},
             {Mesh::Cylinder(tuning.radius * 0.42f, kBladeDepth + 0.08f, detail.roundSides),
              MeshPart::Place(Vec3(0.0f), {90, 0, 0}), kRed}});
    });
    return {name, [meshes, paint, tuning](GameObject& root) {
                GameObject& line =
                    AddPart(root.transform(), "RedLine", {0, 0.01f, 0}, meshes->line, paint);
                // The blade turns about its own centre, so it rides on a rail at its radius.
                GameObject& rail = AddPart(root.transform(), "Rail", {0, tuning.radius, 0});
                GameObject& blade =
                    AddPart(rail.transform(), "Blade", Vec3(0.0f), meshes->wheel, paint);
                blade.SetLayer(TrackLayers::kObstacle);
                std::vector<Vec3> hull;
                for (const engine::MeshVertex& vertex : meshes->blade->Vertices()) {
                    hull.push_back(vertex.position);
                }
                blade.AddComponent<engine::MeshCollider>().SetPoints(std::move(hull));

                auto& saw = root.AddComponent<SawObstacleController>();
                saw.minSawMovementSpeed = tuning.minSpeed;
                saw.maxSawMovementSpeed = tuning.maxSpeed;
                saw.horizontalLength = tuning.horizontalLength;
                saw.sawObjectTrans = &blade.transform();
                saw.redLineTrans = &line.transform();
            }};
}

// ---- Spinners: red bars with steel ends turning on a post. ----

constexpr float kPostHeight = 1.05f;
constexpr float kBarHeight = 0.72f;
constexpr float kBarThickness = 0.3f;

// The foot and post, from the ground up; the foot stands on the track and the post in the
// foot, so neither has a bottom cap.
MeshPtr SpinnerStandMesh(const Detail& detail) {
    return Mesh::Merge({{Mesh::Cylinder(0.5f, 0.12f, detail.roundSides, Mesh::kBoxBottom),
                         MeshPart::Place({0, 0.06f, 0}), kDarkGrey},
                        {Mesh::Cylinder(0.2f, kPostHeight, detail.roundSides, Mesh::kBoxBottom),
                         MeshPart::Place({0, kPostHeight * 0.5f, 0}), kDarkGrey}});
}

// The hub and `bars` bars crossing in it, evenly turned, each with its two ends.
MeshPtr SpinnerMesh(float barLength, int bars, const Detail& detail) {
    const MeshPtr bar =
        Mesh::RoundedBox({barLength, kBarThickness, kBarThickness}, 0.1f, detail.roundingSteps);
    const MeshPtr end = Mesh::RoundedBox({0.34f, kBarThickness + 0.06f, kBarThickness + 0.06f},
                                         0.08f, detail.roundingSteps);
    std::vector<MeshPart> parts{
        {Mesh::Cylinder(0.32f, 0.42f, detail.roundSides), MeshPart::Place(Vec3(0.0f)), kSteel}};
    for (int i = 0; i < bars; ++i) {
        const engine::Mat4 turned = MeshPart::Place(Vec3(0.0f), {0, 180.0f * i / bars, 0});
        parts.push_back({bar, turned, kRed});
        for (float side : {-1.0f, 1.0f}) {
            parts.push_back(
                {end, turned * MeshPart::Place({side * (barLength * 0.5f - 0.17f), 0, 0}), kSteel});
        }
    }
    return Mesh::Merge(parts);
}

engine::Template Spinner(const char* name, float barLength, int bars, float minSpeed,
                         float maxSpeed, MaterialPtr paint) {
    const MeshPtr stand = MeshWithDetails(kDetails, SpinnerStandMesh);
    const MeshPtr spinning = MeshWithDetails(
        kDetails, [=](const Detail& detail) { return SpinnerMesh(barLength, bars, detail); });
    return {name, [stand, spinning, paint, barLength, bars, minSpeed, maxSpeed](GameObject& root) {
                AddPart(root.transform(), "Stand", Vec3(0.0f), stand, paint);
                GameObject& post = AddPart(root.transform(), "Post", {0, kPostHeight * 0.5f, 0});
                AddCapsuleHit(post, 0.2f, kPostHeight, engine::CapsuleCollider::Direction::Y);
                GameObject& spinner =
                    AddPart(root.transform(), "Spinner", {0, kBarHeight, 0}, spinning, paint);
                for (int i = 0; i < bars; ++i) {
                    GameObject& bar = AddPart(spinner.transform(), "Bar", Vec3(0.0f));
                    bar.transform().SetLocalEulerAngles({0, 180.0f * i / bars, 0});
                    AddBoxHit(bar, {barLength, kBarThickness, kBarThickness});
                }
                auto& controller = root.AddComponent<SpinnerObstacleController>();
                controller.minRotatingSpeed = minSpeed;
                controller.maxRotatingSpeed = maxSpeed;
                controller.spinnerTrans = &spinner.transform();
            }};
}

// ---- Swingers: a hammer on a pendulum under a gantry across the platform. ----

// The gantry's legs stand just outside the platform's edges, in pairs either side of the plane
// the hammer swings in, so a hammer swinging out past an edge passes between them.
constexpr float kGantryHalfWidth = TrackTemplates::kPlatformWidth * 0.5f + 0.45f;
constexpr float kLegSpread = 0.85f;
// The legs reach down past the platform's edge band.
constexpr float kLegBottom = -2.5f;

struct SwingerTuning {
    float pivotHeight;
    float armLength;
    float headRadius;
    float headLength;
    float minSpeed;
    float maxSpeed;
    float swingingFactor;
};

// The beam on its crossbars and four legs, from the ground up. A leg's top lies inside its
// crossbar and its foot faces down under the track: no caps.
MeshPtr GantryMesh(float beamHeight, const Detail& detail) {
    const MeshPtr crossbar =
        Mesh::RoundedBox({0.3f, 0.3f, 2.0f * kLegSpread + 0.3f}, 0.1f, detail.roundingSteps);
    const MeshPtr leg =
        Mesh::Cylinder(0.11f, beamHeight - kLegBottom, 12, Mesh::kBoxTop | Mesh::kBoxBottom);
    std::vector<MeshPart> parts{{Mesh::RoundedBox({2.0f * kGantryHalfWidth + 0.3f, 0.34f, 0.34f},
                                                  0.1f, detail.roundingSteps),
                                 MeshPart::Place({0, beamHeight, 0}), kDarkGrey}};
    const float legHeight = beamHeight - kLegBottom;
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * kGantryHalfWidth;
        parts.push_back({crossbar, MeshPart::Place({x, beamHeight, 0}), kDarkGrey});
        for (float depth : {-kLegSpread, kLegSpread}) {
            parts.push_back(
                {leg, MeshPart::Place({x, kLegBottom + legHeight * 0.5f, depth}), kSteel});
        }
    }
    return Mesh::Merge(parts);
}

// The axle, the arm hanging from it and the head across its foot, about the pivot. The head
// lies across the path, the way it swings, striking with its faces. The arm's ends lie inside
// the axle and the head.
MeshPtr PendulumMesh(const SwingerTuning& tuning, const Detail& detail) {
    const engine::Mat4 head = MeshPart::Place({0, -tuning.armLength, 0}, {0, 0, 90});
    const int sides = detail.roundSides;
    const MeshPtr band = Mesh::Cylinder(tuning.headRadius + 0.04f, 0.16f, sides);
    std::vector<MeshPart> parts{
        {Mesh::Cylinder(0.2f, 0.6f, sides), MeshPart::Place(Vec3(0.0f), {90, 0, 0}), kSteel},
        {Mesh::RoundedBox({0.18f, tuning.armLength, 0.18f}, 0.06f, detail.roundingSteps,
                          Mesh::kBoxTop | Mesh::kBoxBottom),
         MeshPart::Place({0, -tuning.armLength * 0.5f, 0}), kSteel},
        {Mesh::Cylinder(tuning.headRadius, tuning.headLength, sides), head, kRed}};
    for (float side : {-1.0f, 1.0f}) {
        parts.push_back({band,
                         head * MeshPart::Place({0, side * (tuning.headLength * 0.5f - 0.2f), 0}),
                         kWhite});
    }
    return Mesh::Merge(parts);
}

engine::Template Swinger(const char* name, SwingerTuning tuning, MaterialPtr paint) {
    const float beamHeight = tuning.pivotHeight + 0.22f;
    const MeshPtr gantry = MeshWithDetails(
        kDetails, [=](const Detail& detail) { return GantryMesh(beamHeight, detail); });
    const MeshPtr pendulum = MeshWithDetails(
        kDetails, [=](const Detail& detail) { return PendulumMesh(tuning, detail); });
    return {
        name, [gantry, pendulum, paint, tuning](GameObject& root) {
            GameObject& frame = AddPart(root.transform(), "Gantry", Vec3(0.0f), gantry, paint);
            GameObject& pivot =
                AddPart(root.transform(), "Pendulum", {0, tuning.pivotHeight, 0}, pendulum, paint);
            GameObject& arm = AddPart(pivot.transform(), "Arm", {0, -tuning.armLength * 0.5f, 0});
            AddBoxHit(arm, {0.18f, tuning.armLength, 0.18f});
            GameObject& head = AddPart(pivot.transform(), "Head", {0, -tuning.armLength, 0});
            AddCapsuleHit(head, tuning.headRadius, tuning.headLength,
                          engine::CapsuleCollider::Direction::X);
            auto& swinger = root.AddComponent<SwingerObstacleController>();
            swinger.minSwingingSpeed = tuning.minSpeed;
            swinger.maxSwingingSpeed = tuning.maxSpeed;
            swinger.swingingFactor = tuning.swingingFactor;
            swinger.swingerTrans = &pivot.transform();
            swinger.frameTrans = &frame.transform();
        }};
}

}  // namespace

std::vector<ObstaclePrefabConfiguration> ObstacleTemplates::Configurations() {
    const MaterialPtr paint = Material::Lit({1, 1, 1, 1});
    std::vector<ObstaclePrefabConfiguration> configurations;
    configurations.emplace_back(ObstacleType::SPIKE_OBSTACLE,
                                std::vector<ObstacleControllerPrefab>{
                                    {"Spike_Small", Spike("Spike Small", 1.0f, 1.0f, paint)},
                                    {"Spike_Row", Spike("Spike Row", 3.0f, 1.0f, paint)},
                                    {"Spike_Field", Spike("Spike Field", 2.0f, 2.0f, paint)},
                                });
    configurations.emplace_back(ObstacleType::SAW_OBSTACLE,
                                std::vector<ObstacleControllerPrefab>{
                                    {"Saw_Wide", Saw("Saw Wide", {5, 0.85f, 4.0f, 10.0f}, paint)},
                                    {"Saw_Short", Saw("Saw Short", {3, 0.65f, 5.0f, 12.0f}, paint)},
                                });
    configurations.emplace_back(
        ObstacleType::SPINNER_OBSTACLE,
        std::vector<ObstacleControllerPrefab>{
            {"Spinner_Bar", Spinner("Spinner Bar", 4.4f, 1, 50.0f, 120.0f, paint)},
            {"Spinner_Cross", Spinner("Spinner Cross", 3.4f, 2, 30.0f, 80.0f, paint)},
        });
    configurations.emplace_back(
        ObstacleType::SWINGER_OBSTACLE,
        std::vector<ObstacleControllerPrefab>{
            {"Swinger_Hammer",
             Swinger("Swinger Hammer", {4.4f, 3.4f, 0.55f, 1.5f, 1.2f, 2.4f, 0.5f}, paint)},
            {"Swinger_Quick",
             Swinger("Swinger Quick", {3.7f, 2.7f, 0.45f, 1.2f, 2.0f, 3.2f, 0.45f}, paint)},
        });
    return configurations;
}

}  // namespace Tarnwick
