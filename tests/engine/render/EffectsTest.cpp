/*
 * Tests trails, particle bursts and shadow blobs by stepping the harness in fixed frames, so that
 * ages and distances can be worked out by hand. The trail and burst tests read the components' own
 * points, vertices and particles. The last test adds a renderer with a headless backend to the
 * engine and checks what reached that backend after one frame. A test moves its object first and
 * then steps, since the trail takes up the new position during the step.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Harness.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/HeadlessRenderBackend.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShadowBlob.h"
#include "engine/render/TrailRenderer.h"

using namespace engine;

namespace {

constexpr double kFrame = 0.02;

class EffectsTest : public ::testing::Test {
protected:
    Harness harness;
};

// A pencil running along +z at 5 units a second (0.1 a frame) draws its line behind it.
TEST_F(EffectsTest, TrailLaysPointsAsItsObjectMovesAndTheyAgeOut) {
    GameObject& pencil = CreateGameObject("Pencil");
    auto& trail = pencil.AddComponent<TrailRenderer>();
    trail.time = 1.0f;
    trail.minVertexDistance = 0.25f;
    // The 25 frames last 0.5 seconds, half of the trail's time, so no point has aged out when they
    // are counted.
    for (int frame = 0; frame < 25; ++frame) {
        pencil.transform().Translate({0, 0, 0.1f});
        harness.Step(1, kFrame);
    }
    // 2.4 units from the first point, a point every 0.3 (the first step of 0.1 past 0.25), and
    // the head at the object.
    EXPECT_EQ(trail.PositionCount(), 9);
    EXPECT_TRUE(Approximately(trail.Points().back().position, pencil.transform().Position()));
    // The loop leaves out the last point: it is the head, which follows the object and may be
    // closer to its neighbour than the minimum distance.
    for (std::size_t i = 1; i + 1 < trail.Points().size(); ++i) {
        EXPECT_GE(Distance(trail.Points()[i].position, trail.Points()[i - 1].position),
                  0.25f - 1e-4f);
    }

    trail.emitting = false;
    int before = trail.PositionCount();
    for (int frame = 0; frame < 10; ++frame) {
        pencil.transform().Translate({0, 0, 0.1f});
        harness.Step(1, kFrame);
    }
    EXPECT_LE(trail.PositionCount(), before) << "no new points while not emitting";
    // The pencil has gone 1 unit further, from 2.5 to 3.5, while the trail's newest point stayed
    // behind.
    EXPECT_LT(trail.Points().back().position.z, pencil.transform().Position().z - 0.5f);
    // 60 frames are 1.2 seconds, more than the 1 second a point lives.
    harness.Step(60, kFrame);
    EXPECT_EQ(trail.PositionCount(), 0) << "every point outlived its time";

    trail.emitting = true;
    harness.Step(1, kFrame);
    // One jump of 1 unit is well past 0.25 but adds a single point: the trail does not fill the
    // gap with points in between.
    pencil.transform().Translate({0, 0, 1});
    harness.Step(1, kFrame);
    EXPECT_EQ(trail.PositionCount(), 2);
    trail.Clear();
    EXPECT_EQ(trail.PositionCount(), 0);
}

TEST_F(EffectsTest, TrailRibbonLiesFlatAcrossThePath) {
    GameObject& pencil = CreateGameObject("Pencil");
    pencil.transform().SetPosition({0, 2, 0});
    auto& trail = pencil.AddComponent<TrailRenderer>();
    trail.width = 0.5f;
    trail.lift = 0.01f;
    trail.startColor = {1, 0, 0, 1};
    trail.endColor = {0, 0, 1, 0};
    // Long enough that nothing expires in the 20 frames (0.4 seconds), so both legs are still
    // there when the ribbon is built.
    trail.time = 10.0f;
    // Along +z, then a turn to -x.
    for (int frame = 0; frame < 10; ++frame) {
        pencil.transform().Translate({0, 0, 0.5f});
        harness.Step(1, kFrame);
    }
    for (int frame = 0; frame < 10; ++frame) {
        pencil.transform().Translate({-0.5f, 0, 0});
        harness.Step(1, kFrame);
    }
    std::vector<ColorVertex> vertices;
    std::vector<uint32_t> indices;
    trail.AppendRibbon(vertices, indices);
    // A point gives two vertices, one on either side of the path, and two neighbouring points are
    // joined by two triangles, hence six indices.
    ASSERT_EQ(vertices.size(), trail.Points().size() * 2);
    EXPECT_EQ(indices.size(), (trail.Points().size() - 1) * 6);
    for (std::size_t i = 0; i < trail.Points().size(); ++i) {
        const Vec3& a = vertices[i * 2].position;
        const Vec3& b = vertices[i * 2 + 1].position;
        // The object's height of 2 plus the lift of 0.01; the width spreads level, so both edges
        // share it.
        EXPECT_FLOAT_EQ(a.y, 2.01f);
        EXPECT_FLOAT_EQ(b.y, 2.01f);
        EXPECT_NEAR(Distance(a, b), 0.5f, 1e-4f);
        EXPECT_TRUE(Approximately((a + b) * 0.5f, trail.Points()[i].position + Vec3(0, 0.01f, 0)));
    }
    // On the +z leg the ribbon spreads along x; on the -x leg along z.
    EXPECT_NEAR(std::abs(vertices[2].position.x - vertices[3].position.x), 0.5f, 1e-4f);
    // The first vertex of the last point but one, which lies on the -x leg well after the turn.
    std::size_t last = vertices.size() - 4;
    EXPECT_NEAR(std::abs(vertices[last].position.z - vertices[last + 1].position.z), 0.5f, 1e-4f);
    // The newest end has the start colour; older points move towards the end colour.
    EXPECT_EQ(vertices.back().rgba, DrawList2D::PackColor({1, 0, 0, 1}));
    EXPECT_NE(vertices.front().rgba, vertices.back().rgba);
}

TEST_F(EffectsTest, ParticleBurstsFlyFallAndVanishAfterTheirLifetime) {
    GameObject& object = CreateGameObject("Burst");
    object.transform().SetPosition({1, 2, 3});
    auto& burst = object.AddComponent<ParticleSystem>();
    burst.burstCount = 30;
    burst.lifetime = 0.5f;
    burst.startSize = 0.4f;
    burst.endSize = 0.0f;
    burst.startColor = {1, 0, 0, 1};
    burst.endColor = {0, 0, 1, 1};
    EXPECT_FALSE(burst.IsPlaying());
    burst.Play();
    ASSERT_EQ(burst.Particles().size(), 30u);
    for (const auto& particle : burst.Particles()) {
        EXPECT_EQ(particle.position, Vec3(1, 2, 3));
        EXPECT_LE(glm::length(particle.velocity), burst.speed + 1e-4f);
        EXPECT_EQ(burst.SizeOf(particle), 0.4f);
        EXPECT_EQ(burst.ColorOf(particle), Vec4(1, 0, 0, 1));
    }
    // Kept before stepping, to compare with the same particle later; none has died by then, so
    // index 0 still means the same one.
    float rising = burst.Particles()[0].velocity.y;
    // 0.2 seconds of the 0.5 second lifetime: the pieces are still alive but already smaller.
    harness.Step(10, kFrame);
    ASSERT_TRUE(burst.IsPlaying());
    EXPECT_LT(burst.Particles()[0].velocity.y, rising) << "gravity pulls";
    EXPECT_LT(burst.SizeOf(burst.Particles()[0]), 0.4f);
    // 26 frames in all make 0.52 seconds, just past the lifetime.
    harness.Step(16, kFrame);
    EXPECT_FALSE(burst.IsPlaying());

    burst.Play();
    // A second Play adds its 30 pieces to those in flight instead of starting over, which makes
    // 60.
    burst.Play();
    EXPECT_EQ(burst.Particles().size(), 60u);
    object.SetActive(false);
    EXPECT_FALSE(burst.IsPlaying()) << "switching the object off clears its pieces";
}

// Effects reach the renderer: bursts sharing the default shape are one draw, blobs and trails
// are the ground layer.
TEST_F(EffectsTest, EffectsAreDrawnAsOneBatchAndTheGroundLayer) {
    auto backend = std::make_unique<HeadlessRenderBackend>();
    // The renderer takes ownership of the backend, so this plain pointer is kept for reading the
    // results and is good while the renderer lives.
    HeadlessRenderBackend* recorder = backend.get();
    Renderer renderer(std::move(backend));
    harness.GetEngine().AddSystem(renderer);
    GameObject& view = CreateGameObject("Camera");
    view.transform().SetPosition({0, 8, -8});
    view.transform().LookAt({0, 0, 4});
    view.AddComponent<Camera>();
    for (int i = 0; i < 3; ++i) {
        GameObject& object = CreateGameObject("Burst");
        object.transform().SetPosition({i - 1.0f, 1, 4});
        auto& burst = object.AddComponent<ParticleSystem>();
        burst.burstCount = 10;
        burst.Play();
    }
    GameObject& low = CreateGameObject("Low");
    low.transform().SetPosition({0, 0.5f, 2});
    low.AddComponent<ShadowBlob>();
    GameObject& high = CreateGameObject("High");
    high.transform().SetPosition({0, 10, 2});
    // At height 10 this blob is far above its fade height of 4, so it adds no triangles.
    high.AddComponent<ShadowBlob>().fadeHeight = 4.0f;
    harness.Step(1, kFrame);

    ASSERT_EQ(recorder->MeshDraws().size(), 1u);
    // Three bursts of 10 pieces, drawn as 30 instances in a single draw.
    EXPECT_EQ(recorder->MeshDraws()[0].instances, 30u);
    EXPECT_EQ(recorder->GroundTriangles(), 16u) << "one blob; the high one has faded out";
    harness.GetEngine().Scenes().UnloadAll();
    // The engine was given a reference to this local renderer and outlives it, as the harness
    // belongs to the fixture, so it must let go of it before the test returns.
    harness.GetEngine().RemoveSystem(renderer);
}

}  // namespace
