#include "game/scenes/ObstacleTemplates.h"

#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/level/TrackLayers.h"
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
using engine::Vec2;
using engine::Vec3;
using MeshPtr = std::shared_ptr<Mesh>;
using MaterialPtr = std::shared_ptr<Material>;

// Red and grey, so every obstacle reads as danger at a glance. One set is shared by all the
// templates, so their parts draw together.
struct Palette {
    MaterialPtr red = Material::Lit({0.92f, 0.2f, 0.22f, 1});
    MaterialPtr steel = Material::Lit({0.72f, 0.75f, 0.8f, 1});
    MaterialPtr darkGrey = Material::Lit({0.36f, 0.38f, 0.44f, 1});
    MaterialPtr white = Material::Lit({0.97f, 0.97f, 0.98f, 1});
};

using Colors = std::shared_ptr<const Palette>;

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

struct SpikeMeshes {
    MeshPtr plate;
    MeshPtr cone = Mesh::Cone(0.21f, kSpikeHeight, 12);
};

engine::Template Spike(const char* name, float width, float depth, Colors colors) {
    auto meshes = std::make_shared<SpikeMeshes>();
    meshes->plate = Mesh::RoundedBox({width, kSpikePlateHeight, depth}, 0.06f);
    return {
        name, [meshes, colors, width, depth](GameObject& root) {
            GameObject& plate = AddPart(root.transform(), "Plate", {0, kSpikePlateHeight * 0.5f, 0},
                                        meshes->plate, colors->red);
            const int columns = static_cast<int>(std::lround(width / kSpikeSpacing));
            const int rows = static_cast<int>(std::lround(depth / kSpikeSpacing));
            for (int row = 0; row < rows; ++row) {
                for (int column = 0; column < columns; ++column) {
                    const Vec3 at{(column - (columns - 1) * 0.5f) * kSpikeSpacing,
                                  kSpikePlateHeight * 0.5f,
                                  (row - (rows - 1) * 0.5f) * kSpikeSpacing};
                    AddPart(plate.transform(), "Spike", at, meshes->cone, colors->steel);
                }
            }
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
    MeshPtr blade;
    MeshPtr hub;
    MeshPtr line = Mesh::Plane({kRedLineLength, 0.4f});
    MeshPtr slot = Mesh::Plane({kRedLineLength - 0.3f, 0.14f});
};

struct SawTuning {
    int horizontalLength;
    float radius;
    float minSpeed;
    float maxSpeed;
};

engine::Template Saw(const char* name, SawTuning tuning, Colors colors) {
    auto meshes = std::make_shared<SawMeshes>();
    meshes->blade = Mesh::Extrude(BladeOutline(tuning.radius), kBladeDepth);
    meshes->hub = Mesh::Cylinder(tuning.radius * 0.42f, kBladeDepth + 0.08f);
    return {name, [meshes, colors, tuning](GameObject& root) {
                GameObject& line =
                    AddPart(root.transform(), "RedLine", {0, 0.01f, 0}, meshes->line, colors->red);
                AddPart(line.transform(), "Slot", {0, 0.005f, 0}, meshes->slot, colors->darkGrey);
                // The blade turns about its own centre, so it rides on a rail at its radius.
                GameObject& rail = AddPart(root.transform(), "Rail", {0, tuning.radius, 0});
                GameObject& blade =
                    AddPart(rail.transform(), "Blade", Vec3(0.0f), meshes->blade, colors->steel);
                GameObject& hub =
                    AddPart(blade.transform(), "Hub", Vec3(0.0f), meshes->hub, colors->red);
                hub.transform().SetLocalEulerAngles({90, 0, 0});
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

struct SpinnerMeshes {
    MeshPtr foot = Mesh::Cylinder(0.5f, 0.12f);
    MeshPtr post = Mesh::Cylinder(0.2f, kPostHeight);
    MeshPtr hub = Mesh::Cylinder(0.32f, 0.42f);
    MeshPtr bar;
    MeshPtr end = Mesh::RoundedBox({0.34f, kBarThickness + 0.06f, kBarThickness + 0.06f}, 0.08f);
};

engine::Template Spinner(const char* name, float barLength, int bars, float minSpeed,
                         float maxSpeed, Colors colors) {
    auto meshes = std::make_shared<SpinnerMeshes>();
    meshes->bar = Mesh::RoundedBox({barLength, kBarThickness, kBarThickness}, 0.1f);
    return {name, [meshes, colors, barLength, bars, minSpeed, maxSpeed](GameObject& root) {
                AddPart(root.transform(), "Foot", {0, 0.06f, 0}, meshes->foot, colors->darkGrey);
                GameObject& post = AddPart(root.transform(), "Post", {0, kPostHeight * 0.5f, 0},
                                           meshes->post, colors->darkGrey);
                AddCapsuleHit(post, 0.2f, kPostHeight, engine::CapsuleCollider::Direction::Y);
                GameObject& spinner = AddPart(root.transform(), "Spinner", {0, kBarHeight, 0});
                AddPart(spinner.transform(), "Hub", Vec3(0.0f), meshes->hub, colors->steel);
                for (int i = 0; i < bars; ++i) {
                    GameObject& bar =
                        AddPart(spinner.transform(), "Bar", Vec3(0.0f), meshes->bar, colors->red);
                    bar.transform().SetLocalEulerAngles({0, 180.0f * i / bars, 0});
                    AddBoxHit(bar, {barLength, kBarThickness, kBarThickness});
                    for (float side : {-1.0f, 1.0f}) {
                        AddPart(bar.transform(), "End", {side * (barLength * 0.5f - 0.17f), 0, 0},
                                meshes->end, colors->steel);
                    }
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

struct SwingerMeshes {
    MeshPtr beam = Mesh::RoundedBox({2.0f * kGantryHalfWidth + 0.3f, 0.34f, 0.34f}, 0.1f);
    MeshPtr crossbar = Mesh::RoundedBox({0.3f, 0.3f, 2.0f * kLegSpread + 0.3f}, 0.1f);
    MeshPtr leg;
    MeshPtr axle = Mesh::Cylinder(0.2f, 0.6f);
    MeshPtr arm;
    MeshPtr head;
    MeshPtr band;
};

void AddGantry(GameObject& frame, const SwingerMeshes& meshes, const Palette& colors,
               float beamHeight) {
    AddPart(frame.transform(), "Beam", {0, beamHeight, 0}, meshes.beam, colors.darkGrey);
    const float legHeight = beamHeight - kLegBottom;
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * kGantryHalfWidth;
        AddPart(frame.transform(), "Crossbar", {x, beamHeight, 0}, meshes.crossbar,
                colors.darkGrey);
        for (float depth : {-kLegSpread, kLegSpread}) {
            AddPart(frame.transform(), "Leg", {x, kLegBottom + legHeight * 0.5f, depth}, meshes.leg,
                    colors.steel);
        }
    }
}

engine::Template Swinger(const char* name, SwingerTuning tuning, Colors colors) {
    auto meshes = std::make_shared<SwingerMeshes>();
    const float beamHeight = tuning.pivotHeight + 0.22f;
    meshes->leg = Mesh::Cylinder(0.11f, beamHeight - kLegBottom, 12);
    meshes->arm = Mesh::RoundedBox({0.18f, tuning.armLength, 0.18f}, 0.06f);
    meshes->head = Mesh::Cylinder(tuning.headRadius, tuning.headLength);
    meshes->band = Mesh::Cylinder(tuning.headRadius + 0.04f, 0.16f);
    return {
        name, [meshes, colors, tuning, beamHeight](GameObject& root) {
            GameObject& frame = AddPart(root.transform(), "Gantry", Vec3(0.0f));
            AddGantry(frame, *meshes, *colors, beamHeight);
            GameObject& pivot = AddPart(root.transform(), "Pendulum", {0, tuning.pivotHeight, 0});
            AddPart(pivot.transform(), "Axle", Vec3(0.0f), meshes->axle, colors->steel)
                .transform()
                .SetLocalEulerAngles({90, 0, 0});
            GameObject& arm = AddPart(pivot.transform(), "Arm", {0, -tuning.armLength * 0.5f, 0},
                                      meshes->arm, colors->steel);
            AddBoxHit(arm, {0.18f, tuning.armLength, 0.18f});
            // The head lies across the path, the way it swings, striking with its faces.
            GameObject& head = AddPart(pivot.transform(), "Head", {0, -tuning.armLength, 0});
            AddCapsuleHit(head, tuning.headRadius, tuning.headLength,
                          engine::CapsuleCollider::Direction::X);
            GameObject& block =
                AddPart(head.transform(), "Block", Vec3(0.0f), meshes->head, colors->red);
            block.transform().SetLocalEulerAngles({0, 0, 90});
            for (float side : {-1.0f, 1.0f}) {
                AddPart(block.transform(), "Band", {0, side * (tuning.headLength * 0.5f - 0.2f), 0},
                        meshes->band, colors->white);
            }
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
    const auto colors = std::make_shared<const Palette>();
    std::vector<ObstaclePrefabConfiguration> configurations;
    configurations.emplace_back(ObstacleType::SPIKE_OBSTACLE,
                                std::vector<ObstacleControllerPrefab>{
                                    {"Spike_Small", Spike("Spike Small", 1.0f, 1.0f, colors)},
                                    {"Spike_Row", Spike("Spike Row", 3.0f, 1.0f, colors)},
                                    {"Spike_Field", Spike("Spike Field", 2.0f, 2.0f, colors)},
                                });
    configurations.emplace_back(
        ObstacleType::SAW_OBSTACLE,
        std::vector<ObstacleControllerPrefab>{
            {"Saw_Wide", Saw("Saw Wide", {5, 0.85f, 4.0f, 10.0f}, colors)},
            {"Saw_Short", Saw("Saw Short", {3, 0.65f, 5.0f, 12.0f}, colors)},
        });
    configurations.emplace_back(
        ObstacleType::SPINNER_OBSTACLE,
        std::vector<ObstacleControllerPrefab>{
            {"Spinner_Bar", Spinner("Spinner Bar", 4.4f, 1, 50.0f, 120.0f, colors)},
            {"Spinner_Cross", Spinner("Spinner Cross", 3.4f, 2, 30.0f, 80.0f, colors)},
        });
    configurations.emplace_back(
        ObstacleType::SWINGER_OBSTACLE,
        std::vector<ObstacleControllerPrefab>{
            {"Swinger_Hammer",
             Swinger("Swinger Hammer", {4.4f, 3.4f, 0.55f, 1.5f, 1.2f, 2.4f, 0.5f}, colors)},
            {"Swinger_Quick",
             Swinger("Swinger Quick", {3.7f, 2.7f, 0.45f, 1.2f, 2.0f, 3.2f, 0.45f}, colors)},
        });
    return configurations;
}

}  // namespace Tarnwick
