/*
 * Renders small scenes without a window and checks what was drawn. The fixture registers a
 * renderer with the harness's engine as a system, so a test places objects, calls `harness.Step()`
 * to produce a frame, and only then reads the results. There are two views of that frame: the
 * recorder holds the draws that reached the headless backend, and `LastFrame()` holds the
 * renderer's sorted batches with their instance matrices. Overlay sources are registered outside
 * the scene, so a test that adds one also removes it before it goes out of scope. The material
 * tests at the end need no frame.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <numeric>

#include "engine/core/GameObject.h"
#include "engine/core/Harness.h"
#include "engine/render/Camera.h"
#include "engine/render/HeadlessRenderBackend.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OverlaySource.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/render/TrailRenderer.h"

using namespace engine;

namespace {

// Paints `quads` rectangles, each with its own texture so none share a command.
class CountingOverlay : public OverlaySource {
public:
    // `textures_(quads)` starts as that many null pointers, which the loop fills with separate
    // textures. The log is borrowed, so it must outlive the overlay.
    CountingOverlay(int quads, int order, std::vector<int>* log)
        : order_(order), log_(log), textures_(quads) {
        for (auto& texture : textures_) {
            texture = Texture::Solid(255, 255, 255);
        }
    }
    // Logging the order on each call lets a test see both the sequence of sources and how often
    // each was asked. The list gets raw texture pointers, while `textures_` keeps the textures
    // alive.
    void BuildOverlay(DrawList2D& list) override {
        log_->push_back(order_);
        for (const auto& texture : textures_) {
            list.AddRect({0, 0}, {10, 10}, {1, 1, 1, 1}, texture.get());
        }
    }
    int OverlayOrder() const override { return order_; }

private:
    int order_;
    std::vector<int>* log_;
    std::vector<std::shared_ptr<Texture>> textures_;
};

// Holds a portrait screen, a renderer over a recording backend, and a camera 10 up and 8 back that
// looks down along +z. Tests place their pieces relative to that view.
class RendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(540, 960);
        auto backend = std::make_unique<HeadlessRenderBackend>();
        // The raw pointer has to be taken before the move: afterwards the renderer owns the
        // backend and `backend` is null.
        recorder = backend.get();
        renderer = std::make_unique<Renderer>(std::move(backend));
        harness.GetEngine().AddSystem(*renderer);
        GameObject& cameraObject = CreateGameObject("Camera");
        cameraObject.transform().SetPosition({0, 10, -8});
        cameraObject.transform().LookAt({0, 0, 20});
        camera = &cameraObject.AddComponent<Camera>();
    }
    // Members are destroyed in reverse order, so the renderer would go before the harness whose
    // engine was given a reference to it. Taking it out here keeps the engine from holding on to a
    // destroyed system. The scenes are unloaded first, while the renderer still exists.
    void TearDown() override {
        harness.GetEngine().Scenes().UnloadAll();
        harness.GetEngine().RemoveSystem(*renderer);
    }

    // The position is local: relative to `parent` when there is one, otherwise the place in the
    // world. Either resource may be null, which the visibility test uses. The returned reference
    // lets a caller switch off, scale or re-mesh the piece afterwards.
    MeshRenderer& Place(const std::shared_ptr<Mesh>& mesh,
                        const std::shared_ptr<Material>& material, const Vec3& position,
                        Transform* parent = nullptr) {
        GameObject& object = CreateGameObject("Piece", parent);
        object.transform().SetLocalPosition(position);
        auto& drawn = object.AddComponent<MeshRenderer>();
        drawn.mesh = mesh;
        drawn.material = material;
        return drawn;
    }

    // Counts objects rather than draw calls, since one draw may cover many instances: draws of 3,
    // 2 and 1 instances give 6.
    uint32_t InstancesDrawn() const {
        uint32_t total = 0;
        for (const auto& draw : recorder->MeshDraws()) {
            total += draw.instances;
        }
        return total;
    }

    Harness harness;
    // Not owned: it points into the backend held by `renderer` and is valid only as long as that
    // lives.
    HeadlessRenderBackend* recorder = nullptr;
    std::unique_ptr<Renderer> renderer;
    Camera* camera = nullptr;
};

// A frame like the running game's: ten platforms, 150 pieces of five kinds made of several
// parts, two trails, three particle bursts and a screen of UI.
TEST_F(RendererTest, AFrameOfTheGameStaysWithinAHundredDrawCalls) {
    auto slab = Mesh::RoundedBox({5, 0.6f, 10}, 0.25f);
    auto platformColors =
        std::vector{Material::Lit({0.95f, 0.95f, 1, 1}), Material::Lit({0.9f, 0.9f, 0.95f, 1})};
    // Slabs 10 long at steps of 10 meet end to end, and a centre at -0.3 with a height of 0.6 puts
    // their tops at y = 0. Alternating two materials makes two batches of the ten.
    for (int i = 0; i < 10; ++i) {
        Place(slab, platformColors[i % 2], {0, -0.3f, 10.0f * i});
    }
    struct Part {
        std::shared_ptr<Mesh> mesh;
        std::shared_ptr<Material> material;
        Vec3 offset;
    };
    // Meshes and materials are made once here and shared by the pieces of a kind; making them
    // inside the placing loop would leave nothing to batch. The five kinds have 1, 2, 2, 3 and 1
    // parts, nine in all. The two posts of the fourth kind look alike but are separate mesh and
    // material objects.
    std::vector<std::vector<Part>> kinds = {
        {{Mesh::Cylinder(0.4f, 0.1f), Material::Lit({1, 0.8f, 0.1f, 1}), {0, 0.5f, 0}}},
        {{Mesh::Cone(0.3f, 0.6f), Material::Lit({0.8f, 0.2f, 0.2f, 1}), {0, 0, 0}},
         {Mesh::Box({1, 0.1f, 1}), Material::Lit({0.5f, 0.5f, 0.5f, 1}), {0, 0, 0}}},
        {{Mesh::Cylinder(0.6f, 0.1f, 16), Material::Lit({0.7f, 0.7f, 0.7f, 1}), {0, 0.6f, 0}},
         {Mesh::Box({2, 0.05f, 0.1f}), Material::Lit({0.9f, 0.1f, 0.1f, 1}), {0, 0, 0}}},
        {{Mesh::Box({0.2f, 2, 0.2f}), Material::Lit({0.3f, 0.3f, 0.3f, 1}), {-1.5f, 1, 0}},
         {Mesh::Box({0.2f, 2, 0.2f}), Material::Lit({0.3f, 0.3f, 0.3f, 1}), {1.5f, 1, 0}},
         {Mesh::Box({3, 1.5f, 0.05f}),
          [] {
              auto panel = Material::Lit({0.2f, 0.9f, 0.3f, 0.5f});
              panel->SetTransparent(true);
              return panel;
          }(),
          {0, 1, 0}}},
        {{Mesh::Torus(0.3f, 0.1f), Material::Lit({0.9f, 0.2f, 0.2f, 1}), {0, 0.4f, 0}}},
    };
    // Ends at 270: 150 pieces are 30 rounds of the five kinds, at nine parts a round.
    int parts = 0;
    for (int i = 0; i < 150; ++i) {
        GameObject& piece = CreateGameObject("Piece");
        // Both the column and the kind repeat every five pieces, so each kind keeps to its own
        // column. The rows run from z = 0 to 89.4.
        piece.transform().SetPosition({(i % 5) - 2.0f, 0, 0.6f * i});
        for (const Part& part : kinds[i % kinds.size()]) {
            Place(part.mesh, part.material, part.offset, &piece.transform());
            ++parts;
        }
    }
    std::vector<Transform*> pencils;
    for (float x : {-1.0f, 1.0f}) {
        GameObject& pencil = CreateGameObject("Pencil");
        pencil.transform().SetPosition({x, 0, 0});
        pencil.AddComponent<TrailRenderer>();
        pencils.push_back(&pencil.transform());
    }
    for (int i = 0; i < 3; ++i) {
        GameObject& burst = CreateGameObject("Burst");
        burst.transform().SetPosition({0, 1, 5.0f * i});
        burst.AddComponent<ParticleSystem>().Play();
    }
    std::vector<int> log;
    CountingOverlay ui(30, 0, &log);
    AddOverlaySource(ui);
    // The pencils move before each step, 2 units over the ten frames, so that their trails have a
    // path to cover. The checks below see the last frame only.
    for (int frame = 0; frame < 10; ++frame) {
        for (Transform* pencil : pencils) {
            pencil->Translate({0, 0, 0.2f});
        }
        harness.Step();
    }
    RemoveOverlaySource(ui);

    int batches = static_cast<int>(recorder->MeshDraws().size());
    EXPECT_LE(renderer->DrawCallsLastFrame(), 100);
    EXPECT_EQ(recorder->DrawCalls(), renderer->DrawCallsLastFrame());
    // The 30 are the overlay's rectangles, which cannot be merged because their textures differ.
    // With at most 16 batches the sum is 48 at the most, well under the hundred.
    EXPECT_EQ(renderer->DrawCallsLastFrame(), 1 + batches + 1 + 30);
    EXPECT_LE(batches, 16) << "one batch per mesh and material, plus the transparent panels";
    EXPECT_GT(recorder->GroundTriangles(), 0u);
    EXPECT_GT(InstancesDrawn(), 10u + 60u) << "most pieces are in view";
    // An upper limit of 340: 10 platforms, 270 parts and up to 20 particles for each of three
    // bursts.
    EXPECT_LE(InstancesDrawn(), 10u + parts + 3u * 20u);
}

TEST_F(RendererTest, RenderersSharingMeshAndMaterialAreOneDraw) {
    auto a = Mesh::Box({1, 1, 1});
    auto b = Mesh::Sphere(0.5f);
    auto x = Material::Lit({1, 0, 0, 1});
    auto y = Material::Lit({0, 1, 0, 1});
    for (int i = 0; i < 3; ++i) {
        Place(a, x, {i * 1.0f, 0, 5});
    }
    Place(b, x, {0, 1, 5});
    Place(a, y, {1, 1, 5});
    Place(a, y, {2, 1, 5});
    harness.Step();
    // Adding up instances per pair would hide a pair split over several draws, so the number of
    // draws is checked as well: six pieces, three draws.
    std::map<std::pair<const Mesh*, const Material*>, uint32_t> counts;
    for (const auto& draw : recorder->MeshDraws()) {
        counts[{draw.mesh, draw.material}] += draw.instances;
    }
    EXPECT_EQ(recorder->MeshDraws().size(), 3u);
    EXPECT_EQ((counts[{a.get(), x.get()}]), 3u);
    EXPECT_EQ((counts[{a.get(), y.get()}]), 2u);
    EXPECT_EQ((counts[{b.get(), x.get()}]), 1u);
}

// A mesh with coarser versions for far off is drawn as the one for how far ahead of the camera
// (along the view) the nearest corner of each instance's box lies; the renderers keep their mesh.
TEST_F(RendererTest, AMeshFarAheadIsDrawnAsItsFarDetailByItsNearestCorner) {
    auto red = Material::Lit({1, 0, 0, 1});
    auto fine = Mesh::Sphere(0.5f, 24, 12);
    auto coarse = Mesh::Sphere(0.5f, 8, 4);
    auto box = Mesh::Box({1, 1, 1});
    // The details form a chain: `fine` gives way to `coarse` from 20 ahead, and `coarse` to `box`
    // from 60. At 152 ahead the renderer has to follow both links, while 48.6 and 49.5 stop at
    // `coarse`.
    coarse->SetFarDetail(box, 60.0f);
    fine->SetFarDetail(coarse, 20.0f);
    auto slab = Mesh::RoundedBox({2, 0.5f, 60}, 0.2f);
    auto flatSlab = Mesh::Box({2, 0.5f, 60});
    slab->SetFarDetail(flatSlab, 40.0f);
    // The camera at (0, 10, -8) looks at (0, 0, 20): a point of the floor at z lies
    // 3.36 + 0.942 (z + 8) ahead along the view.
    Place(fine, red, {0, 0, 5});                             // 15.6 ahead
    Place(fine, red, {0, 0, 40});                            // 48.6
    Place(fine, red, {-1, 0, 41});                           // 49.5
    MeshRenderer& farthest = Place(fine, red, {0, 0, 150});  // 152
    // Its centre lies 58 ahead, its near end 30.
    Place(slab, red, {0, 0, 50});
    harness.Step();
    std::map<const Mesh*, uint32_t> drawn;
    for (const auto& draw : recorder->MeshDraws()) {
        drawn[draw.mesh] += draw.instances;
    }
    EXPECT_EQ(drawn[fine.get()], 1u);
    EXPECT_EQ(drawn[coarse.get()], 2u);
    EXPECT_EQ(drawn[box.get()], 1u);
    EXPECT_EQ(drawn[slab.get()], 1u);
    // Looking up a mesh that was never drawn inserts a zero, so this reads as "no instances". The
    // slab stays detailed because its near end at 30 is within 40, though its centre at 58 is not.
    EXPECT_EQ(drawn[flatSlab.get()], 0u);
    EXPECT_EQ(farthest.mesh, fine);
}

TEST_F(RendererTest, DrawsOnlyWhatIsEnabledAndInView) {
    auto box = Mesh::Box({1, 1, 1});
    auto red = Material::Lit({1, 0, 0, 1});
    Place(box, red, {0, 0, 5});
    Place(box, red, {0, 0, -30});                  // behind the camera
    Place(box, red, {0, 0, 2000});                 // beyond the far plane
    Place(box, red, {400, 0, 10});                 // far off to the side
    Place(box, red, {1, 0, 5}).SetEnabled(false);  // switched off
    Place(box, red, {2, 0, 5}).gameObject().SetActive(false);
    Place(box, red, {3, 0, 5}).transform().SetLocalScale({1, 0, 1});  // scaled to nothing
    Place(nullptr, red, {0, 0, 6});                                   // no mesh yet
    Place(box, nullptr, {0, 0, 7});                                   // no material yet
    harness.Step();
    EXPECT_EQ(InstancesDrawn(), 1u);

    // Something near the edge of the view is drawn once any part of it shows.
    Place(Mesh::Box({40, 1, 1}), red, {20, 0, 10});
    harness.Step();
    EXPECT_EQ(InstancesDrawn(), 2u);
}

TEST_F(RendererTest, TransparentDrawsComeLastFarthestFirst) {
    auto box = Mesh::Box({1, 1, 1});
    auto glass = Material::Lit({0, 0, 1, 0.5f});
    glass->SetTransparent(true);
    auto glassToo = Material::Lit({0, 1, 1, 0.5f});
    glassToo->SetTransparent(true);
    Place(box, glass, {0, 0, 5});
    Place(box, glassToo, {0, 0, 25});
    Place(box, glass, {0, 0, 15});
    // The opaque box stands between the glass ones in depth, yet must still be drawn before them.
    Place(box, Material::Lit({1, 1, 1, 1}), {0, 0, 20});
    harness.Step();
    // The two glass boxes are neighbours in depth order, so they share a draw.
    const auto& draws = recorder->MeshDraws();
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_FALSE(draws[0].transparent);
    EXPECT_EQ(draws[1].material, glassToo.get());
    EXPECT_EQ(draws[2].material, glass.get());
    EXPECT_EQ(draws[2].instances, 2u);
    EXPECT_TRUE(draws[2].transparent);
    const RenderFrame& frame = renderer->LastFrame();
    const MeshBatch& nearGlass = frame.transparentBatches[1];
    // Column 3 of the matrix is the translation, so its z tells which box this is. Within the
    // shared draw, too, the farther box at 15 comes before the one at 5.
    EXPECT_EQ(frame.instances[nearGlass.firstInstance].model[3].z, 15.0f);
    EXPECT_EQ(frame.instances[nearGlass.firstInstance + 1].model[3].z, 5.0f);
}

// Opaque draws go nearest first, so the depth test hides what lies behind before it is shaded:
// each mesh and material stays one draw, the draws in the order of their nearest instance,
// the instances of a draw nearest first. The camera looks along +z from z = -8.
TEST_F(RendererTest, OpaqueDrawsComeNearestFirstOneDrawPerMeshAndMaterial) {
    auto box = Mesh::Box({1, 1, 1});
    auto ball = Mesh::Sphere(0.5f);
    auto red = Material::Lit({1, 0, 0, 1});
    auto green = Material::Lit({0, 1, 0, 1});
    struct Placed {
        const std::shared_ptr<Mesh>& mesh;
        const std::shared_ptr<Material>& material;
        float z;
    };
    // Made in an order that is neither by depth nor by mesh and material.
    const Placed placed[] = {{box, red, 30},   {ball, red, 12},  {box, red, 4},
                             {box, green, 20}, {ball, red, 40},  {box, green, 8},
                             {box, red, 16},   {ball, green, 2}, {box, green, 50}};
    for (const Placed& piece : placed) {
        Place(piece.mesh, piece.material, {0, 0, piece.z});
    }
    harness.Step();
    struct Expected {
        const Mesh* mesh;
        const Material* material;
        std::vector<float> z;
    };
    // The nearest instance of each pair decides the order: 2, 4, 8, then 12. The red box at 30
    // therefore goes before the green one at 8, as it belongs to the draw that starts at 4.
    const Expected expected[] = {{ball.get(), green.get(), {2}},
                                 {box.get(), red.get(), {4, 16, 30}},
                                 {box.get(), green.get(), {8, 20, 50}},
                                 {ball.get(), red.get(), {12, 40}}};
    // Kept as a reference and read again after the second step, so it relies on the renderer
    // refilling the same frame object.
    const RenderFrame& frame = renderer->LastFrame();
    ASSERT_EQ(frame.opaqueBatches.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const MeshBatch& batch = frame.opaqueBatches[i];
        EXPECT_EQ(batch.mesh, expected[i].mesh) << "draw " << i;
        EXPECT_EQ(batch.material, expected[i].material) << "draw " << i;
        ASSERT_EQ(batch.instanceCount, expected[i].z.size()) << "draw " << i;
        for (std::size_t k = 0; k < expected[i].z.size(); ++k) {
            EXPECT_EQ(frame.instances[batch.firstInstance + k].model[3].z, expected[i].z[k])
                << "draw " << i << ", instance " << k;
        }
    }
    EXPECT_EQ(recorder->MeshDraws().size(), std::size(expected));

    // The camera turned round: the far end is now the near one, and the order follows.
    camera->transform().SetPosition({0, 10, 70});
    camera->transform().LookAt({0, 0, 0});
    harness.Step();
    ASSERT_EQ(frame.opaqueBatches.size(), std::size(expected));
    EXPECT_EQ(frame.opaqueBatches[0].mesh, box.get());
    EXPECT_EQ(frame.opaqueBatches[0].material, green.get());
    EXPECT_EQ(frame.instances[frame.opaqueBatches[0].firstInstance].model[3].z, 50.0f);
    EXPECT_EQ(frame.opaqueBatches.back().mesh, ball.get());
    EXPECT_EQ(frame.opaqueBatches.back().material, green.get());
}

// The sources are added in the opposite order to their numbers, so the log can only read -1, 5 if
// they were sorted. Its two entries also show that each was asked once in the frame.
TEST_F(RendererTest, OverlaySourcesPaintInOrderOverTheScene) {
    std::vector<int> log;
    CountingOverlay top(2, 5, &log);
    CountingOverlay bottom(3, -1, &log);
    AddOverlaySource(top);
    AddOverlaySource(bottom);
    harness.Step();
    RemoveOverlaySource(top);
    RemoveOverlaySource(bottom);
    EXPECT_EQ(log, (std::vector<int>{-1, 5}));
    EXPECT_EQ(recorder->OverlayCommands(), 5u);
    EXPECT_EQ(renderer->DrawCallsLastFrame(), 1 + 5);
}

TEST_F(RendererTest, CaptureIsTheScreenWithTheBackgroundGradient) {
    camera->background = Material::Background({0, 0, 1, 1}, {1, 0, 0, 1});
    // Replaces the blue the background was built with, so green in the top row shows that the
    // named property reaches the drawing. Row 0 of the image is the top of the screen and row 959
    // the bottom.
    camera->background->SetColor("_TopColor", {0, 1, 0, 1});
    harness.Step();
    Image shot = renderer->CaptureScreen();
    ASSERT_EQ(shot.Width(), 540);
    ASSERT_EQ(shot.Height(), 960);
    EXPECT_EQ(shot.Pixel(10, 0), (std::array<uint8_t, 3>{0, 255, 0}));
    EXPECT_EQ(shot.Pixel(10, 959), (std::array<uint8_t, 3>{255, 0, 0}));

    std::filesystem::path file = std::filesystem::temp_directory_path() / "tarnwick-capture.png";
    ASSERT_TRUE(shot.WritePng(file.string()));
    std::optional<Image> read = Image::ReadPng(file.string());
    // Removed before the read is checked, because a failing ASSERT leaves the test at once and
    // would leave the file behind.
    std::filesystem::remove(file);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Pixels(), shot.Pixels());
    // A path that cannot be opened is reported through the result, false or an empty optional, and
    // not by an exception.
    EXPECT_FALSE(shot.WritePng("/nonexistent-folder/shot.png"));
    EXPECT_FALSE(Image::ReadPng("/nonexistent-folder/shot.png"));
}

TEST_F(RendererTest, WorldBoundsFollowTheObjectAndItsParents) {
    GameObject& parent = CreateGameObject("Parent");
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetLocalScale({2, 2, 2});
    parent.transform().SetRotation(AngleAxis(90, kVec3Up));
    MeshRenderer& child =
        Place(Mesh::Box({1, 2, 3}), Material::Lit({1, 1, 1, 1}), {0, 1, 0}, &parent.transform());
    Bounds bounds = child.WorldBounds();
    // The size (1, 2, 3) doubles to (2, 4, 6), and the quarter turn about y swaps x and z. The
    // local offset of 1 up doubles to 2 and is added to the parent's x of 10.
    EXPECT_TRUE(Approximately(bounds.Size(), Vec3(6, 4, 2)));
    EXPECT_TRUE(Approximately(bounds.Center(), Vec3(10, 2, 0)));
    child.mesh = nullptr;
    EXPECT_TRUE(child.WorldBounds().IsEmpty());
}

// An unset colour reads as white, so `HasColor` is the only way to tell it from one set to white.
// `_Color` and `_MainTex` are the same values that `Color()` and `MainTexture()` return.
TEST(MaterialTest, NamedPropertiesReadWhiteOrNullUntilSet) {
    Material material;
    EXPECT_EQ(material.GetColor("_Color"), Vec4(1, 1, 1, 1));
    EXPECT_EQ(material.GetColor("_TopColor"), Vec4(1, 1, 1, 1));
    EXPECT_FALSE(material.HasColor("_TopColor"));
    material.SetColor("_Color", {1, 0, 0, 1});
    material.SetColor("_TopColor", {0, 1, 0, 1});
    EXPECT_EQ(material.Color(), Vec4(1, 0, 0, 1));
    EXPECT_EQ(material.GetColor("_TopColor"), Vec4(0, 1, 0, 1));
    EXPECT_TRUE(material.HasColor("_TopColor"));

    EXPECT_EQ(material.GetTexture("_MainTex"), nullptr);
    auto texture = Texture::Solid(1, 2, 3);
    material.SetTexture("_MainTex", texture);
    material.SetTexture("_Mask", texture);
    EXPECT_EQ(material.MainTexture(), texture);
    EXPECT_EQ(material.GetTexture("_Mask"), texture);
    EXPECT_EQ(material.GetTexture("_Other"), nullptr);
}

}  // namespace
