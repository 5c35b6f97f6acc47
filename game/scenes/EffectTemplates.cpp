/*
 * Prepares the effects of a running level in two ways. AddEffectManager creates the manager in the
 * scene and fills its fields with templates, from which effects can be built later. AddConfetti
 * creates its showers at once, as children of the finish platform, and returns pointers to them.
 * Meshes and materials are made outside the template functions and held by shared pointers, so
 * copies of an effect use the same ones.
 */
#include "game/scenes/EffectTemplates.h"

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/scenes/PencilModel.h"
#include "game/scenes/TrackTemplates.h"
#include "game/track/CanvasGroupFader.h"
#include "game/track/EffectManager.h"
#include "game/track/PencilBodyPopper.h"
#include "game/track/PencilBodyScaler.h"

namespace Tarnwick {

namespace {

using engine::GameObject;
using engine::Material;
using engine::Mesh;
using engine::ParticleSystem;
using engine::Vec3;
using engine::Vec4;

// A pick-up burst: small shapes in `color` popping up and out, fading to `fadeColor`.
engine::Template Burst(const char* name, std::shared_ptr<Mesh> shape, const Vec4& color,
                       const Vec4& fadeColor) {
    // Shape and colours are captured by value, because the function runs after Burst has returned.
    // The shared pointer keeps the mesh alive as long as the template.
    return {name, [shape, color, fadeColor](GameObject& root) {
                auto& burst = root.AddComponent<ParticleSystem>();
                burst.burstCount = 18;
                burst.lifetime = 0.6f;
                burst.speed = 5.5f;
                burst.upwardBias = 0.5f;
                burst.gravity = 7.0f;
                burst.startSize = 0.34f;
                // An end size of 0 lets the shapes shrink away, so none is left to vanish at full
                // size when its lifetime of 0.6 ends.
                burst.endSize = 0.0f;
                burst.startColor = color;
                burst.endColor = fadeColor;
                burst.shape = shape;
            }};
}

// A bright ring as wide as the pencil plus a little; the scaler widens it three times.
engine::Template ScalerRing() {
    auto ring = Mesh::Torus(0.58f, 0.07f, 32, 8);
    auto glow = Material::Unlit({1.0f, 0.95f, 0.62f, 0.9f});
    // The colour has an alpha of 0.9, which shows only when the material is blended.
    glow->SetTransparent(true);
    return {"PencilBodyScaler", [ring, glow](GameObject& root) {
                auto& renderer = root.AddComponent<engine::MeshRenderer>();
                renderer.mesh = ring;
                renderer.material = glow;
                root.AddComponent<PencilBodyScaler>();
            }};
}

// One segment of hexagonal body in the skin, on a body that stays kinematic until it
// is thrown. Its volume is a trigger, so it never shoves the pencil it leaves.
engine::Template PopperPiece(std::shared_ptr<Material> bodyMaterial) {
    // Mesh and collider both take their height from this constant, so the volume keeps fitting the
    // piece when the segment's height changes.
    constexpr float kHeight = PencilModel::kSegmentHeight;
    auto piece = PencilSegmentMesh(kHeight, 0);
    return {
        "PencilBodyPopper", [piece, bodyMaterial](GameObject& root) {
            auto& renderer = root.AddComponent<engine::MeshRenderer>();
            renderer.mesh = piece;
            // This is the material the caller passed in, not a copy, so the piece looks like the
            // body it comes from.
            renderer.material = bodyMaterial;
            auto& volume = root.AddComponent<engine::BoxCollider>();
            volume.SetSize({2 * PencilModel::kBodyRadius, kHeight, 2 * PencilModel::kBodyRadius});
            volume.SetTrigger(true);
            auto& body = root.AddComponent<engine::Rigidbody>();
            // Physics does not move a kinematic body, so a new piece stays where it is put until
            // this is switched off.
            body.SetKinematic(true);
            body.SetMaxAngularVelocity(20.0f);
            // The popper gets its body here and need not look it up. Both sit on the same game
            // object, so they live equally long.
            root.AddComponent<PencilBodyPopper>().bodyRigidbody = &body;
        }};
}

// The floating amount: a label standing in the scene, faded as a whole by its group.
engine::Template AmountFader() {
    return {"CanvasGroupFader", [](GameObject& root) {
                root.AddComponent<engine::RectTransform>();
                auto& canvas = root.AddComponent<engine::Canvas>();
                // World mode gives the label a place in the scene, so it needs a size of its own,
                // set next.
                canvas.SetMode(engine::Canvas::RenderMode::World);
                canvas.SetWorldSize({320, 180});
                canvas.SetReferenceDistance(16.0f);
                canvas.SetSortOrder(10);
                // Clear of the pencil it floats beside.
                canvas.SetDepthPull(1.0f);
                auto& group = root.AddComponent<engine::CanvasGroup>();
                // The label is for reading only: neither the group nor the text below takes
                // pointer hits, so it cannot swallow one meant for something behind it.
                group.SetBlocksRaycasts(false);
                auto& text = root.AddComponent<engine::Text>();
                text.SetFontSize(130.0f);
                text.SetEffect(engine::Text::Effect::Outline, {0.16f, 0.16f, 0.3f, 1}, {5, -5});
                text.SetRaycastTarget(false);
                auto& fader = root.AddComponent<CanvasGroupFader>();
                // Group and text share one game object, so fading the group fades the text with
                // its outline. The text has no content until an amount is written to it.
                fader.canvasGroup = &group;
                fader.amountText = &text;
            }};
}

}  // namespace

// The returned reference belongs to the scene's game object, so the caller must not delete it.
EffectManager& AddEffectManager(std::shared_ptr<Material> pencilBodyMaterial) {
    auto& effects = engine::CreateGameObject("EffectManager").AddComponent<EffectManager>();
    effects.collectCoinItemEffectPrefab = Burst("CoinBurst", Mesh::Cylinder(0.5f, 0.2f, 12),
                                                {1.0f, 0.8f, 0.15f, 1}, {1.0f, 0.95f, 0.6f, 1});
    // Two steps a rounding: 18 small shrinking cubes of three steps were 10,600 triangles.
    effects.collectMagnetItemEffectPrefab =
        Burst("MagnetBurst", Mesh::RoundedBox({1, 1, 1}, 0.25f, 2), {0.95f, 0.22f, 0.26f, 1},
              {0.88f, 0.9f, 0.95f, 1});
    effects.collectShieldItemEffectPrefab = Burst("ShieldBurst", Mesh::Sphere(0.5f, 10, 6),
                                                  {0.3f, 0.62f, 1.0f, 1}, {0.85f, 0.95f, 1.0f, 1});
    effects.pencilBodyScalerPrefab = ScalerRing();
    // The material is moved on here, so the parameter must not be used below this line.
    effects.pencilBodyPopperPrefab = PopperPiece(std::move(pencilBodyMaterial));
    effects.canvasGroupFaderPrefab = AmountFader();
    return effects;
}

std::vector<ParticleSystem*> AddConfetti(engine::Transform& finishPlatform) {
    const Vec4 colors[] = {{1.0f, 0.42f, 0.6f, 1},
                           {1.0f, 0.8f, 0.2f, 1},
                           {0.35f, 0.65f, 1.0f, 1},
                           {0.35f, 0.85f, 0.5f, 1},
                           {0.62f, 0.48f, 0.98f, 1}};
    auto paper = Mesh::Box({1.0f, 0.12f, 0.6f});
    // The showers reach 0.4 of the platform's width to either side of the middle and so span 80
    // percent of it.
    const float spread = TrackTemplates::kPlatformWidth * 0.4f;
    std::vector<ParticleSystem*> confetti;
    // The 5 here is the number of colours above. A change to it also touches the 4 that spaces the
    // showers and the remainder that picks the end colour.
    for (int i = 0; i < 5; ++i) {
        GameObject& shower =
            engine::CreateGameObject("Confetti " + std::to_string(i), &finishPlatform);
        // Spaces the showers evenly from edge to edge: i = 0 gives -spread, 2 gives 0 and 4 gives
        // +spread.
        const float x = -spread + 2.0f * spread * static_cast<float>(i) / 4.0f;
        // Even showers stand 1.5 short of the finish point and odd ones 1.5 beyond it, so the five
        // form a zigzag and not one flat row.
        shower.transform().SetLocalPosition(
            {x, 4.6f, TrackTemplates::kFinishPointDistance + (i % 2 == 0 ? -1.5f : 1.5f)});
        auto& burst = shower.AddComponent<ParticleSystem>();
        burst.burstCount = 40;
        burst.lifetime = 2.6f;
        burst.speed = 9.0f;
        burst.speedSpread = 0.6f;
        burst.upwardBias = 0.85f;
        burst.gravity = 4.0f;
        burst.startSize = 0.3f;
        burst.endSize = 0.22f;
        burst.startColor = colors[i];
        // Two steps on, wrapping round: shower 3 ends in colour 0 and shower 4 in colour 1. Start
        // and end colour therefore differ in all five.
        burst.endColor = colors[(i + 2) % 5];
        burst.shape = paper;
        // The vector holds plain pointers. The components belong to the platform's children and
        // are gone when those are destroyed.
        confetti.push_back(&burst);
    }
    return confetti;
}

}  // namespace Tarnwick
