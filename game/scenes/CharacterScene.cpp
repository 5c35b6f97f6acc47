#include "game/scenes/CharacterScene.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/FieldOfViewFitter.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/services/CharacterManager.h"

namespace Tarnwick {

namespace {

using engine::GameObject;
using engine::Material;
using engine::Mesh;
using engine::Vec3;
using engine::Vec4;

// Neighbouring skins stand close enough for both to peek in at the screen's sides.
constexpr float kCharacterSpace = 3.2f;
// The stage is long enough for a row of this many skins either way of the centre.
constexpr float kStageReach = 12.0f * kCharacterSpace;
constexpr Vec3 kCameraPosition{10.5f, 3.6f, 0};

void AddPiece(const char* name, std::shared_ptr<Mesh> mesh, const Vec4& color,
              const Vec3& position) {
    GameObject& piece = engine::CreateGameObject(name);
    piece.transform().SetPosition(position);
    auto& renderer = piece.AddComponent<engine::MeshRenderer>();
    renderer.mesh = std::move(mesh);
    renderer.material = Material::Lit(color);
}

// The row runs along the depth axis; the camera stands to its side (+x) looking across it, so
// that the row runs left to right on the screen and a finger moving right moves it towards +z.
void AddCameraAndLight() {
    GameObject& camera = engine::CreateGameObject("Main Camera");
    camera.transform().SetPosition(kCameraPosition);
    camera.transform().LookAt({0, 1.7f, 0});
    camera.AddComponent<engine::Camera>().background =
        Material::Background({0.99f, 0.83f, 0.62f, 1}, {0.74f, 0.62f, 0.96f, 1});
    // Tall phones see the row as wide as 9:16 does, so the neighbours still peek in.
    camera.AddComponent<engine::FieldOfViewFitter>();
    GameObject& light = engine::CreateGameObject("Light");
    light.transform().SetRotation(engine::Euler(45, -60, 0));
    light.AddComponent<engine::Light>();
}

// A long soft slab the pencils stand on and a round podium where the skin in front stops.
// The slab's top runs from behind the row to past the camera, so the stage fills the bottom
// of the screen behind the card with one calm colour: a front edge in view would catch the
// light as a bright band across the card.
void AddStage() {
    constexpr float kBackEdge = -2.5f;
    constexpr float kFrontEdge = kCameraPosition.x + 3.0f;
    AddPiece("Stage", Mesh::RoundedBox({kFrontEdge - kBackEdge, 8.0f, kStageReach * 2.0f}, 0.25f),
             {1.0f, 0.96f, 0.95f, 1}, {(kFrontEdge + kBackEdge) * 0.5f, -4.0f, 0});
    AddPiece("Podium", Mesh::Cylinder(1.35f, 0.12f, 48), {1.0f, 0.84f, 0.45f, 1}, {0, -0.04f, 0});
    AddPiece("Podium Rim", Mesh::Cylinder(1.5f, 0.08f, 48), {1.0f, 0.62f, 0.42f, 1},
             {0, -0.08f, 0});
}

}  // namespace

void BuildCharacterScene() {
    AddCameraAndLight();
    AddStage();
    auto& carousel = engine::CreateGameObject("CharacterManager").AddComponent<CharacterManager>();
    carousel.characterSpace = kCharacterSpace;
}

}  // namespace Tarnwick
