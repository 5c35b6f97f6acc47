// The real window and GL renderer on a private Xvfb display with Mesa's software renderer.

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/DesktopWindow.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/GlRenderBackend.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OverlaySource.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "tests/engine/platform/WindowFixture.h"
#include "tests/support/LogCapture.h"

using namespace engine;

namespace {

// A green square at (40..80, 40..80) clipped to x < 60, and a textured square beside it.
class TestOverlay : public OverlaySource {
public:
    std::shared_ptr<Texture> blue = Texture::Solid(0, 0, 255);

    void BuildOverlay(DrawList2D& list) override {
        list.PushClip({0, 0, 60, 1000});
        list.AddRect({40, 40}, {80, 80}, {0, 1, 0, 1}, nullptr);
        list.PopClip();
        list.AddRect({100, 40}, {140, 80}, {1, 1, 1, 1}, blue.get());
    }
};

// Two squares, each with its own texture: (40..80, 40..80) and (100..140, 40..80). The second
// texture can be made later.
class TwoTextureOverlay : public OverlaySource {
public:
    std::shared_ptr<Texture> left = Texture::Solid(255, 0, 0);
    std::shared_ptr<Texture> right;

    void BuildOverlay(DrawList2D& list) override {
        list.AddRect({40, 40}, {80, 80}, {1, 1, 1, 1}, left.get());
        if (right) {
            list.AddRect({100, 40}, {140, 80}, {1, 1, 1, 1}, right.get());
        }
    }
};

bool Near(std::array<uint8_t, 3> pixel, std::array<int, 3> expected, int tolerance = 8) {
    for (int i = 0; i < 3; ++i) {
        if (std::abs(pixel[i] - expected[i]) > tolerance) {
            return false;
        }
    }
    return true;
}

// A camera looking along +z at a box made with `mesh` and `material`, 10 units away.
MeshRenderer& AddBoxInView(const std::shared_ptr<Mesh>& mesh,
                           const std::shared_ptr<Material>& material,
                           const Vec4& clearColor = {0, 0, 0, 1}) {
    GameObject& cameraObject = CreateGameObject("Camera");
    cameraObject.transform().SetPosition({0, 0, -10});
    cameraObject.AddComponent<Camera>().clearColor = clearColor;
    GameObject& box = CreateGameObject("Box");
    auto& renderer = box.AddComponent<MeshRenderer>();
    renderer.mesh = mesh;
    renderer.material = material;
    return renderer;
}

TEST_F(DesktopWindowTest, OpensPortraitAndFollowsResizes) {
    EXPECT_EQ(Screen::Width(), 540);
    EXPECT_EQ(Screen::Height(), 960);
    EXPECT_FLOAT_EQ(Screen::PixelScale(), 1.0f);
    SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 600, 800);
    for (int i = 0; i < 20 && Screen::Width() != 600; ++i) {
        SDL_Delay(20);
        window_->PumpEvents(0.0);
    }
    EXPECT_EQ(Screen::Width(), 600);
    EXPECT_EQ(Screen::Height(), 800);
}

TEST_F(DesktopWindowTest, MouseAndKeysReachTheInputQueueInScreenPixels) {
    InputSystem input;
    engine_->AddSystem(input);
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 100;
    down.button.y = 200;
    Push(down);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_LEFT;
    Push(key);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    SDL_strlcpy(text.text.text, "hé", sizeof text.text.text);
    Push(text);
    window_->PumpEvents();
    engine_->RunFrame(1.0 / 60);

    EXPECT_TRUE(Input::GetPointerDown());
    EXPECT_EQ(Input::PointerPosition(), Vec2(100, 960 - 200));
    EXPECT_TRUE(Input::GetKeyDown(Key::Left));
    EXPECT_EQ(Input::TypedText(), "hé");

    SDL_Event up = down;
    up.type = SDL_MOUSEBUTTONUP;
    up.button.y = 900;
    Push(up);
    window_->PumpEvents();
    engine_->RunFrame(1.0 / 60);
    EXPECT_TRUE(Input::GetPointerUp());
    EXPECT_EQ(Input::PointerPosition(), Vec2(100, 60));

    // The wheel in notches, positive away from the player whichever way the system turns it.
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 2;
    wheel.wheel.preciseY = 2.0f;
    Push(wheel);
    SDL_Event flipped = wheel;
    flipped.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    flipped.wheel.y = 1;
    flipped.wheel.preciseY = 0.5f;
    Push(flipped);
    window_->PumpEvents();
    engine_->RunFrame(1.0 / 60);
    EXPECT_FLOAT_EQ(Input::ScrollDelta(), 1.5f);
    engine_->RemoveSystem(input);
}

TEST_F(DesktopWindowTest, FocusAndMinimisingPauseTheAppAndClosingQuits) {
    GameObject& object = CreateGameObject("Listener");
    auto& recorder = object.AddComponent<PauseRecorder>();
    Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    window_->PumpEvents();
    EXPECT_TRUE(engine_->ApplicationPaused());
    EXPECT_TRUE(window_->InBackground());
    Push(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
    Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    window_->PumpEvents();
    EXPECT_TRUE(engine_->ApplicationPaused()) << "still minimised";
    Push(WindowEvent(SDL_WINDOWEVENT_RESTORED));
    window_->PumpEvents();
    EXPECT_FALSE(engine_->ApplicationPaused());
    EXPECT_EQ(recorder.calls, (std::vector<bool>{true, false}));

    EXPECT_FALSE(engine_->QuitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    window_->PumpEvents();
    EXPECT_TRUE(engine_->QuitRequested());
}

TEST_F(DesktopWindowTest, F11TogglesFullscreen) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_F11;
    Push(key);
    window_->PumpEvents();
    EXPECT_TRUE(window_->IsFullscreen());
    window_->ToggleFullscreen();
    EXPECT_FALSE(window_->IsFullscreen());
}

// The GL backend draws the gradient, a lit box with +x on the right, and the clipped overlay;
// the capture reads it back with the top row first.
TEST_F(DesktopWindowTest, DrawsTheSceneAndOverlayAndCapturesIt) {
    DesktopWindow* shown = window_.get();
    Renderer renderer(std::make_unique<GlRenderBackend>([shown] { shown->SwapBuffers(); }));
    engine_->AddSystem(renderer);
    TestOverlay overlay;
    AddOverlaySource(overlay);

    GameObject& cameraObject = CreateGameObject("Camera");
    cameraObject.transform().SetPosition({0, 0, -10});
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.background = Material::Background({0, 0, 1, 1}, {1, 0, 0, 1});
    GameObject& box = CreateGameObject("Box");
    box.transform().SetPosition({3, 0, 0});
    auto& boxRenderer = box.AddComponent<MeshRenderer>();
    boxRenderer.mesh = Mesh::Box({2, 2, 2});
    boxRenderer.material = Material::Unlit({1, 1, 0, 1});
    GameObject& texturedBox = CreateGameObject("Textured Box");
    texturedBox.transform().SetPosition({0, 3, 0});
    auto& texturedRenderer = texturedBox.AddComponent<MeshRenderer>();
    texturedRenderer.mesh = boxRenderer.mesh;
    texturedRenderer.material = Material::Unlit({1, 1, 1, 1});
    texturedRenderer.material->SetMainTexture(Texture::Solid(0, 255, 255));
    // One mesh of two boxes, magenta over green, shows its parts' colours.
    GameObject& merged = CreateGameObject("Merged Boxes");
    merged.transform().SetPosition({-3, 0, 0});
    auto& mergedRenderer = merged.AddComponent<MeshRenderer>();
    mergedRenderer.mesh =
        Mesh::Merge({{boxRenderer.mesh, MeshPart::Place({0, 1, 0}), {1, 0, 1, 1}},
                     {boxRenderer.mesh, MeshPart::Place({0, -1, 0}), {0, 1, 0, 1}}});
    mergedRenderer.material = Material::Unlit({1, 1, 1, 1});

    engine_->RunFrame(1.0 / 60);
    Image image = renderer.CaptureScreen();
    // A texture whose pixels change is uploaded again.
    overlay.blue->MutablePixels() = {255, 0, 255, 255};
    overlay.blue->MarkChanged();
    engine_->RunFrame(1.0 / 60);
    Image changed = renderer.CaptureScreen();
    RemoveOverlaySource(overlay);
    engine_->RemoveSystem(renderer);
    EXPECT_TRUE(Near(changed.Pixel(120, 900), {255, 0, 255}));

    ASSERT_EQ(image.Width(), 540);
    ASSERT_EQ(image.Height(), 960);
    EXPECT_TRUE(Near(image.Pixel(270, 0), {0, 0, 255}));
    EXPECT_TRUE(Near(image.Pixel(270, 959), {255, 0, 0}));
    Vec3 boxOnScreen = camera.WorldToScreenPoint({3, 0, 0});
    EXPECT_GT(boxOnScreen.x, 270);
    EXPECT_TRUE(Near(image.Pixel(static_cast<int>(boxOnScreen.x), 480), {255, 255, 0}));
    EXPECT_FALSE(Near(image.Pixel(540 - static_cast<int>(boxOnScreen.x), 480), {255, 255, 0}));
    Vec3 upperOnScreen = camera.WorldToScreenPoint({-3, 1, 0});
    Vec3 lowerOnScreen = camera.WorldToScreenPoint({-3, -1, 0});
    EXPECT_TRUE(Near(
        image.Pixel(static_cast<int>(upperOnScreen.x), 960 - static_cast<int>(upperOnScreen.y)),
        {255, 0, 255}));
    EXPECT_TRUE(Near(
        image.Pixel(static_cast<int>(lowerOnScreen.x), 960 - static_cast<int>(lowerOnScreen.y)),
        {0, 255, 0}));
    Vec3 texturedOnScreen = camera.WorldToScreenPoint({0, 3, 0});
    EXPECT_GT(texturedOnScreen.y, 480) << "+y shows above";
    EXPECT_TRUE(Near(image.Pixel(270, 960 - static_cast<int>(texturedOnScreen.y)), {0, 255, 255}));
    // Overlay rows count from the bottom: y 40..80 is image rows 880..920.
    EXPECT_TRUE(Near(image.Pixel(50, 900), {0, 255, 0}));
    EXPECT_FALSE(Near(image.Pixel(70, 900), {0, 255, 0})) << "clipped away";
    EXPECT_TRUE(Near(image.Pixel(120, 900), {0, 0, 255}));
}

// A copy of a mesh is lit with its normals turned by the inverse transpose of its model's 3 x 3
// part (the instance's normal matrix): a ball stretched along x and turned (its normals are
// then not turned as its points are) looks the same as a mesh with that very placement baked
// into its vertices and normals on the CPU (Mesh::Merge), drawn unplaced.
TEST_F(DesktopWindowTest, LightFallsOnAStretchedTurnedCopyAsOnTheSameShapeBakedIntoAMesh) {
    DesktopWindow* shown = window_.get();
    Renderer renderer(std::make_unique<GlRenderBackend>([shown] { shown->SwapBuffers(); }));
    engine_->AddSystem(renderer);
    auto ball = Mesh::Sphere(1.0f);
    auto chalk = Material::Lit({0.9f, 0.8f, 0.7f, 1});
    const Vec3 stretch{2.5f, 1.0f, 0.6f};
    const Vec3 turn{25, 40, 10};
    MeshRenderer& placedRenderer = AddBoxInView(ball, chalk);
    GameObject& placed = placedRenderer.gameObject();
    placed.transform().SetLocalScale(stretch);
    placed.transform().SetLocalEulerAngles(turn);
    GameObject& baked = CreateGameObject("Baked");
    auto& bakedRenderer = baked.AddComponent<MeshRenderer>();
    bakedRenderer.mesh = Mesh::Merge({{ball, MeshPart::Place({0, 0, 0}, turn, stretch)}});
    bakedRenderer.material = chalk;

    baked.SetActive(false);
    engine_->RunFrame(1.0 / 60);
    Image instanced = renderer.CaptureScreen();
    baked.SetActive(true);
    placed.SetActive(false);
    engine_->RunFrame(1.0 / 60);
    Image reference = renderer.CaptureScreen();
    engine_->RemoveSystem(renderer);

    int covered = 0;
    int differing = 0;
    std::vector<std::array<uint8_t, 3>> shades;
    for (int y = 0; y < 960; y += 4) {
        for (int x = 0; x < 540; x += 4) {
            auto pixel = reference.Pixel(x, y);
            if (pixel == std::array<uint8_t, 3>{0, 0, 0}) {
                continue;
            }
            ++covered;
            differing += !Near(instanced.Pixel(x, y), {pixel[0], pixel[1], pixel[2]}, 3);
            if (std::find(shades.begin(), shades.end(), pixel) == shades.end()) {
                shades.push_back(pixel);
            }
        }
    }
    EXPECT_GT(covered, 500) << "the box fills part of the screen";
    EXPECT_GT(shades.size(), 3u) << "its faces are lit differently";
    EXPECT_LE(differing, covered / 100) << "no more than a stray edge pixel differs";
}

// A lost context: every GPU object goes with it. What was made before the loss (a mesh, a mesh's
// texture, an overlay texture) and what is made after it both draw in the new context.
TEST_F(DesktopWindowTest, WhatWasMadeBeforeALostContextAndWhatIsMadeAfterBothDraw) {
    DesktopWindow* shown = window_.get();
    Renderer renderer(std::make_unique<GlRenderBackend>([shown] { shown->SwapBuffers(); }));
    engine_->AddSystem(renderer);
    TwoTextureOverlay overlay;
    AddOverlaySource(overlay);
    auto skinned = Material::Unlit({1, 1, 1, 1});
    skinned->SetMainTexture(Texture::Solid(0, 255, 255));
    AddBoxInView(Mesh::Box({2, 2, 2}), skinned);

    engine_->RunFrame(1.0 / 60);
    Image before = renderer.CaptureScreen();
    ASSERT_TRUE(window_->RecreateContext());
    overlay.right = Texture::Solid(255, 255, 0);
    engine_->RunFrame(1.0 / 60);
    Image after = renderer.CaptureScreen();
    RemoveOverlaySource(overlay);
    engine_->RemoveSystem(renderer);

    EXPECT_TRUE(Near(before.Pixel(60, 900), {255, 0, 0}));
    EXPECT_TRUE(Near(before.Pixel(270, 480), {0, 255, 255}));
    EXPECT_TRUE(Near(after.Pixel(60, 900), {255, 0, 0})) << "an overlay texture from before";
    EXPECT_TRUE(Near(after.Pixel(120, 900), {255, 255, 0})) << "an overlay texture from after";
    EXPECT_TRUE(Near(after.Pixel(270, 480), {0, 255, 255})) << "a mesh and its skin from before";
    EXPECT_TRUE(Near(after.Pixel(4, 4), {0, 0, 0})) << "the background";
}

// A GL renderer drawing into `window`, one of the engine's systems while it lives, with its
// backend at hand for the upload counters.
class WindowRenderer {
public:
    WindowRenderer(Engine& engine, DesktopWindow& window)
        : engine_(engine), renderer_(MakeBackend(window, &backend_)) {
        engine_.AddSystem(renderer_);
    }
    ~WindowRenderer() { engine_.RemoveSystem(renderer_); }
    WindowRenderer(const WindowRenderer&) = delete;
    WindowRenderer& operator=(const WindowRenderer&) = delete;

    Renderer& Get() { return renderer_; }
    const GlRenderBackend& Backend() const { return *backend_; }

private:
    static std::unique_ptr<GlRenderBackend> MakeBackend(DesktopWindow& window,
                                                        const GlRenderBackend** backend) {
        auto made = std::make_unique<GlRenderBackend>([&window] { window.SwapBuffers(); });
        *backend = made.get();
        return made;
    }

    Engine& engine_;
    const GlRenderBackend* backend_ = nullptr;
    Renderer renderer_;
};

// Meshes built alike share one upload: a mesh made again once the first is gone (a level
// starting over builds its meshes anew) draws from the first one's buffers and uploads
// nothing. A mesh whose triangles change moves to an upload of its new ones, and the meshes
// still alike keep drawing the old shape.
TEST_F(DesktopWindowTest, MeshesBuiltAlikeShareOneUploadAndAChangedOneMovesToItsOwn) {
    WindowRenderer renderer(*engine_, *window_);
    const GlRenderBackend& gl = renderer.Backend();
    GameObject& cameraObject = CreateGameObject("Camera");
    cameraObject.transform().SetPosition({0, 0, -10});
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.clearColor = {0, 0, 0, 1};
    auto white = Material::Unlit({1, 1, 1, 1});
    auto addBox = [&](const char* name, float y, std::shared_ptr<Mesh> mesh) -> MeshRenderer& {
        GameObject& box = CreateGameObject(name);
        box.transform().SetPosition({0, y, 0});
        auto& boxRenderer = box.AddComponent<MeshRenderer>();
        boxRenderer.mesh = std::move(mesh);
        boxRenderer.material = white;
        return boxRenderer;
    };
    MeshRenderer& upper = addBox("Upper", 3, Mesh::Box({2, 2, 2}));
    engine_->RunFrame(1.0 / 60);
    const uint32_t bigBox = upper.mesh->gpuHandle;
    const uint64_t oneBox = gl.MeshBytesUploaded();
    ASSERT_NE(bigBox, 0u);
    ASSERT_GT(oneBox, 0u);

    upper.mesh = Mesh::Box({2, 2, 2});
    MeshRenderer& lower = addBox("Lower", -3, Mesh::Box({2, 2, 2}));
    MeshRenderer& middle = addBox("Middle", 0, Mesh::Box({1, 1, 1}));
    engine_->RunFrame(1.0 / 60);
    EXPECT_EQ(upper.mesh->gpuHandle, bigBox) << "made again after the first was gone";
    EXPECT_EQ(lower.mesh->gpuHandle, bigBox) << "alike and drawn beside it";
    EXPECT_NE(middle.mesh->gpuHandle, bigBox);
    EXPECT_EQ(gl.MeshBytesUploaded(), 2 * oneBox) << "only the small box (as many corners) is new";

    upper.mesh->SetTriangles(middle.mesh->Vertices(), middle.mesh->Indices());
    engine_->RunFrame(1.0 / 60);
    Image image = renderer.Get().CaptureScreen();
    EXPECT_EQ(upper.mesh->gpuHandle, middle.mesh->gpuHandle) << "its new triangles were there";
    EXPECT_EQ(gl.MeshBytesUploaded(), 2 * oneBox);
    // 0.8 from a box's centre lies inside the big box's front face and outside the small one's.
    auto pixelAt = [&](const Vec3& world) {
        Vec3 screen = camera.WorldToScreenPoint(world);
        return image.Pixel(static_cast<int>(screen.x), 960 - static_cast<int>(screen.y));
    };
    EXPECT_TRUE(Near(pixelAt({0, 3, -1}), {255, 255, 255})) << "the changed box is drawn";
    EXPECT_TRUE(Near(pixelAt({0.8f, 3, -1}), {0, 0, 0})) << "and drawn small";
    EXPECT_TRUE(Near(pixelAt({0.8f, -3, -1}), {255, 255, 255})) << "its old twin is still big";
}

// A mesh of its own triangles, about 200 KB of them: three such no longer drawn are past the
// bound of idle uploads the backend keeps, two are within it.
std::shared_ptr<Mesh> LargeMesh(float row) {
    std::vector<MeshVertex> vertices(4095);
    std::vector<uint32_t> indices(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        vertices[i].position = {static_cast<float>(i % 64) * 0.01f,
                                static_cast<float>(i / 64) * 0.01f + row, 0};
        vertices[i].normal = {0, 0, -1};
        indices[i] = static_cast<uint32_t>(i);
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->SetTriangles(std::move(vertices), std::move(indices));
    return mesh;
}

uint64_t BytesOf(const Mesh& mesh) {
    return mesh.Vertices().size() * sizeof(MeshVertex) + mesh.Indices().size() * sizeof(uint32_t);
}

// Uploads no longer drawn are kept up to a bound, the most recently drawn first: past it the
// least recently drawn one goes (its storage too) and is uploaded afresh when drawn again,
// while the others draw from what is there. An upload drawn all along stays whatever its size.
TEST_F(DesktopWindowTest, IdleMeshUploadsAreKeptUpToABoundTheLeastRecentlyDrawnGoingFirst) {
    // The idle uploads take 1,300 frames: a small window without samples, not held to the
    // display's pace, draws them in a few seconds.
    window_.reset();
    DesktopWindow::Options options = WindowOptions();
    options.width = 128;
    options.height = 128;
    options.samples = 0;
    options.vsync = false;
    window_ = DesktopWindow::Open(options);
    ASSERT_NE(window_, nullptr);
    WindowRenderer renderer(*engine_, *window_);
    const GlRenderBackend& gl = renderer.Backend();
    GameObject& cameraObject = CreateGameObject("Camera");
    cameraObject.transform().SetPosition({0, 0, -10});
    cameraObject.AddComponent<Camera>();
    auto white = Material::Unlit({1, 1, 1, 1});
    auto add = [&](const char* name, std::shared_ptr<Mesh> mesh) -> GameObject& {
        GameObject& object = CreateGameObject(name);
        auto& meshRenderer = object.AddComponent<MeshRenderer>();
        meshRenderer.mesh = std::move(mesh);
        meshRenderer.material = white;
        return object;
    };
    auto first = LargeMesh(-3);
    auto second = LargeMesh(-2);
    auto third = LargeMesh(-1);
    auto drawnAllAlong = Mesh::Merge({{LargeMesh(1)}, {LargeMesh(2)}, {LargeMesh(3)}});
    GameObject& firstObject = add("First", first);
    GameObject& secondObject = add("Second", second);
    GameObject& thirdObject = add("Third", third);
    add("Drawn all along", drawnAllAlong);
    engine_->RunFrame(1.0 / 60);
    firstObject.SetActive(false);
    for (int frame = 0; frame < 10; ++frame) {
        engine_->RunFrame(1.0 / 60);
    }
    secondObject.SetActive(false);
    thirdObject.SetActive(false);
    const uint32_t drawnHandle = drawnAllAlong->gpuHandle;
    const uint32_t secondHandle = second->gpuHandle;
    const uint32_t thirdHandle = third->gpuHandle;
    // Long enough for each to have lain idle through one of the backend's rounds of freeing.
    for (int frame = 0; frame < 1300; ++frame) {
        engine_->RunFrame(1.0 / 60);
    }
    const uint64_t before = gl.MeshBytesUploaded();
    firstObject.SetActive(true);
    secondObject.SetActive(true);
    thirdObject.SetActive(true);
    engine_->RunFrame(1.0 / 60);
    EXPECT_EQ(gl.MeshBytesUploaded() - before, BytesOf(*first))
        << "only the least recently drawn was uploaded again";
    EXPECT_EQ(second->gpuHandle, secondHandle);
    EXPECT_EQ(third->gpuHandle, thirdHandle);
    EXPECT_EQ(drawnAllAlong->gpuHandle, drawnHandle);
    EXPECT_GT(BytesOf(*drawnAllAlong), 512u * 1024) << "past the bound on its own";
}

// The window asks for 4 samples a pixel: the slanted edges of a white box on black then hold
// greys, which the capture reads back from the multisampled framebuffer. Without samples the
// edges are hard, and a count the display cannot give falls back to none with one logged line.
// The tests' display draws with Mesa's software renderer, so a window that asks for its own
// samples there (as the program asks for none) gets those.
TEST_F(DesktopWindowTest, MultisamplingSmoothsEdgesAndFallsBackToNoneWhereNotOffered) {
    struct Case {
        int asked;
        int askedInSoftware;
        int given;
        bool logsFallback;
    };
    for (const Case& c : {Case{4, -1, 4, false}, Case{0, -1, 0, false}, Case{64, -1, 0, true},
                          Case{4, 0, 0, false}, Case{0, 4, 0, false}}) {
        SCOPED_TRACE("samples asked: " + std::to_string(c.asked) + ", in software " +
                     std::to_string(c.askedInSoftware));
        window_.reset();
        std::vector<std::string> logged;
        {
            LogCapture log;
            DesktopWindow::Options options;
            options.samples = c.asked;
            options.softwareSamples = c.askedInSoftware;
            window_ = DesktopWindow::Open(options);
            logged = log.Texts();
        }
        ASSERT_NE(window_, nullptr);
        EXPECT_EQ(window_->Samples(), c.given);
        if (c.logsFallback) {
            ASSERT_EQ(logged.size(), 1u);
            EXPECT_NE(logged[0].find("no 64x multisampling"), std::string::npos) << logged[0];
        } else {
            EXPECT_TRUE(logged.empty());
        }

        // Read back before it is shown, as the screenshots are.
        DesktopWindow* shown = window_.get();
        Image image;
        Renderer renderer(std::make_unique<GlRenderBackend>([&] {
            image = Renderer::Current()->CaptureScreen();
            shown->SwapBuffers();
        }));
        engine_->AddSystem(renderer);
        MeshRenderer& box = AddBoxInView(Mesh::Box({4, 4, 4}), Material::Unlit({1, 1, 1, 1}));
        box.transform().SetRotation(Euler(0, 0, 30));
        engine_->RunFrame(1.0 / 60);
        engine_->RemoveSystem(renderer);
        engine_->Scenes().UnloadAll();

        int white = 0;
        int grey = 0;
        for (int y = 0; y < image.Height(); ++y) {
            for (int x = 0; x < image.Width(); ++x) {
                uint8_t level = image.Pixel(x, y)[0];
                white += level > 240;
                grey += level > 16 && level <= 240;
            }
        }
        EXPECT_GT(white, 10000) << "the box";
        if (c.given > 0) {
            EXPECT_GT(grey, 200) << "smoothed edges";
        } else {
            EXPECT_EQ(grey, 0) << "hard edges";
        }
    }
}

}  // namespace
