// The renderer's cost for a frame like the running game's: ten platforms and 150 pieces (coins,
// spikes, saws, gates with see-through panels, rings), a quarter of them turning, and a pencil
// drawing its line.
//
//   BM_RenderSceneHeadless   the CPU side alone: building the frame (culling, batching) with
//                            the headless backend; allocations per frame
//   BM_RenderSceneWindow     the whole frame in a 1080 x 1920 window through the GL backend
//   BM_DirectGlWindow        the same scene drawn by a minimal loop of plain GL calls, one
//                            draw per mesh with its own uniforms: the yardstick for the above
//
// The window benchmarks need a display; run them under Xvfb with Mesa's software renderer:
//   Xvfb :9 -screen 0 1080x1920x24 &
//   DISPLAY=:9 LIBGL_ALWAYS_SOFTWARE=1 build/bench/tarnwick_bench --benchmark_filter=Render

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Harness.h"
#include "engine/core/Time.h"
#include "engine/platform/DesktopWindow.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderBackend.h"
#include "engine/render/HeadlessRenderBackend.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/TrailRenderer.h"

using namespace engine;

namespace {

// The turn is scaled by the frame's delta time, so a piece turns at the same rate whatever the
// frame length, and it is made about the world's up axis.
class Turner : public Component {
protected:
    void Update() override {
        transform().Rotate(kVec3Up, 120.0f * Time::DeltaTime(), Transform::Space::World);
    }
};

class Runner : public Component {
protected:
    // The position is computed from the time since start instead of being accumulated. x swings
    // between -1.5 and 1.5, while z climbs 4 units a second and jumps back to 0 after 30 units,
    // that is every 7.5 s.
    void Update() override {
        float t = Time::TimeSinceStart();
        transform().SetPosition({std::sin(t * 2.0f) * 1.5f, 0, std::fmod(t * 4.0f, 30.0f)});
    }
};

// Gives the part an object of its own under `parent`, so it moves and turns with the piece. Mesh
// and material are shared pointers: parts of one kind point at the same Mesh, which is what lets
// BM_DirectGlWindow upload it once.
void AddPart(Transform& parent, const std::shared_ptr<Mesh>& mesh,
             const std::shared_ptr<Material>& material, const Vec3& offset) {
    GameObject& part = CreateGameObject("Part", &parent);
    part.transform().SetLocalPosition(offset);
    auto& renderer = part.AddComponent<MeshRenderer>();
    renderer.mesh = mesh;
    renderer.material = material;
}

// The benchmarks call this with a Harness already alive and before its first step. It makes 280
// mesh parts: 10 platforms, and 30 pieces of each of five kinds with 1, 2, 2, 3 and 1 parts, so 30
// x 9 = 270.
void BuildGameLikeScene() {
    GameObject& view = CreateGameObject("Camera");
    view.transform().SetPosition({0, 9, -7});
    view.transform().LookAt({0, 0, 12});
    view.AddComponent<Camera>().background =
        Material::Background({0.55f, 0.78f, 0.98f, 1}, {1.0f, 0.86f, 0.78f, 1});
    CreateGameObject("Light").AddComponent<Light>().transform().SetRotation(Euler(55, -35, 0));

    auto slab = Mesh::RoundedBox({5, 0.6f, 10}, 0.25f);
    auto platform = Material::Lit({0.95f, 0.96f, 0.99f, 1});
    for (int i = 0; i < 10; ++i) {
        GameObject& holder = CreateGameObject("Platform");
        // The holders stay where they were created; the offset alone spaces the slabs 10 apart in
        // z, equal to the slab's own z size, so they form one continuous track.
        AddPart(holder.transform(), slab, platform, {0, -0.3f, 10.0f * i});
    }
    auto coin = Mesh::Cylinder(0.45f, 0.12f);
    auto gold = Material::Lit({1, 0.8f, 0.15f, 1});
    auto spike = Mesh::Cone(0.3f, 0.7f, 16);
    auto base = Mesh::RoundedBox({1.2f, 0.15f, 1.2f}, 0.05f);
    auto red = Material::Lit({0.9f, 0.25f, 0.25f, 1});
    auto grey = Material::Lit({0.6f, 0.62f, 0.66f, 1});
    auto saw = Mesh::Cylinder(0.7f, 0.1f, 32);
    auto line = Mesh::Box({3, 0.02f, 0.15f});
    auto post = Mesh::Box({0.2f, 2, 0.2f});
    auto panel = Mesh::Box({3, 1.6f, 0.05f});
    auto glass = Material::Lit({0.3f, 0.9f, 0.4f, 0.45f});
    // BM_DirectGlWindow sorts parts into its two passes by this flag, not by the colour's alpha of
    // 0.45, so both have to be set for a see-through panel.
    glass->SetTransparent(true);
    auto ring = Mesh::Torus(0.4f, 0.1f, 24, 8);
    auto blue = Material::Lit({0.3f, 0.6f, 1, 1});
    for (int i = 0; i < 150; ++i) {
        GameObject& piece = CreateGameObject("Piece");
        // Position and kind both come from i % 5, so a kind keeps to its own lane: coins at x =
        // -2, rings at x = 2. Piece 7 is a saw at x = 0, z = 4.55; the last, 149, is at z = 96.85.
        piece.transform().SetPosition({static_cast<float>(i % 5) - 2.0f, 0, 0.65f * i});
        Transform& at = piece.transform();
        switch (i % 5) {
            case 0:
                AddPart(at, coin, gold, {0, 0.6f, 0});
                break;
            case 1:
                AddPart(at, spike, red, {0, 0.1f, 0});
                AddPart(at, base, grey, {0, 0.05f, 0});
                break;
            case 2:
                AddPart(at, saw, grey, {0, 0.7f, 0});
                AddPart(at, line, red, {0, 0.01f, 0});
                break;
            // A gate has parts in both passes: two opaque posts and one transparent panel.
            case 3:
                AddPart(at, post, grey, {-1.5f, 1, 0});
                AddPart(at, post, grey, {1.5f, 1, 0});
                AddPart(at, panel, glass, {0, 1.2f, 0});
                break;
            default:
                AddPart(at, ring, blue, {0, 0.5f, 0});
                break;
        }
        // Takes pieces 0, 4, 8 up to 148, 38 in all. As 4 and 5 share no factor, the turning
        // pieces are spread over all five kinds.
        if (i % 4 == 0) {
            piece.AddComponent<Turner>();
        }
    }
    GameObject& pencil = CreateGameObject("Pencil");
    pencil.AddComponent<Runner>();
    auto& trail = pencil.AddComponent<TrailRenderer>();
    trail.width = 0.45f;
    trail.time = 3.0f;
    trail.startColor = trail.endColor = {0.5f, 0.35f, 0.95f, 1};
}

// On failure the benchmark is already marked as skipped and the result is null, so a caller only
// has to return before it touches GL or enters its timing loop.
std::unique_ptr<DesktopWindow> OpenBenchWindow(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("needs a display: run under Xvfb (see the top of RenderBench.cpp)");
        return nullptr;
    }
    auto window = DesktopWindow::Open({1080, 1920, "Tarnwick bench", false});
    if (!window) {
        state.SkipWithError("could not open a window");
    }
    return window;
}

void BM_RenderSceneHeadless(benchmark::State& state) {
    Harness harness;
    Renderer renderer(std::make_unique<HeadlessRenderBackend>());
    harness.GetEngine().AddSystem(renderer);
    BuildGameLikeScene();
    // The first 30 frames run before the allocation scope opens and before timing starts, so
    // building the scene and its early frames count in neither result.
    harness.Step(30);
    bench::AllocationScope allocations;
    int64_t frames = 0;
    for (auto _ : state) {
        harness.Step();
        ++frames;
    }
    // Read before the counters are filled in: each new counter allocates.
    const auto allocated = static_cast<double>(allocations.Count());
    // This is the count of the last frame alone, not an average over the run.
    state.counters["draw_calls"] = renderer.DrawCallsLastFrame();
    state.counters["allocs_per_frame"] = allocated / static_cast<double>(frames);
    harness.GetEngine().Scenes().UnloadAll();
    // The renderer is a local declared after the harness and so is destroyed before it; it has to
    // leave the engine while both still exist.
    harness.GetEngine().RemoveSystem(renderer);
}
BENCHMARK(BM_RenderSceneHeadless)->Unit(benchmark::kMicrosecond);

void BM_RenderSceneWindow(benchmark::State& state) {
    Harness harness;
    auto window = OpenBenchWindow(state);
    if (!window) {
        return;
    }
    // The swap callback holds a plain pointer and does not own the window. The window is declared
    // before the renderer, so it is destroyed after it and outlives the callback; keep that order.
    DesktopWindow* shown = window.get();
    Renderer renderer(std::make_unique<GlRenderBackend>([shown] { shown->SwapBuffers(); }));
    harness.GetEngine().AddSystem(renderer);
    BuildGameLikeScene();
    harness.Step(30);
    for (auto _ : state) {
        harness.Step();
    }
    // Waits for the GL work still queued before the scene is torn down. It stands after the timing
    // loop, so the wait is not in the measured time.
    glFinish();
    state.counters["draw_calls"] = renderer.DrawCallsLastFrame();
    harness.GetEngine().Scenes().UnloadAll();
    harness.GetEngine().RemoveSystem(renderer);
}
BENCHMARK(BM_RenderSceneWindow)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// The yardstick: the same shading, one plain draw call per renderer with its uniforms.
const char* kDirectVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uViewProjection;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
out vec3 vNormal;
void main() {
    vNormal = uNormalMatrix * aNormal;
    gl_Position = uViewProjection * (uModel * vec4(aPosition, 1.0));
}
)";
// Wrapped diffuse light: the dot product's range of -1 to 1 is mapped to 0 to 1 and squared, so
// the light fades gradually round to the far side. A surface facing the light gains 0.55, one
// side-on 0.55 x 0.25 = 0.1375, one facing away nothing. The n.y term brightens upward faces
// slightly and darkens downward ones.
const char* kDirectFragment = R"(#version 300 es
precision mediump float;
in vec3 vNormal;
uniform vec4 uColor;
uniform vec3 uLightDirection;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    float wrap = clamp(dot(n, -uLightDirection) * 0.5 + 0.5, 0.0, 1.0);
    vec3 light = vec3(0.5, 0.52, 0.58) + vec3(0.55 * wrap * wrap) + vec3(0.05 * n.y);
    fragColor = vec4(uColor.rgb * light, uColor.a);
}
)";
// Needs no vertex buffer: vertex numbers 0, 1 and 2 give the corners (0,0), (2,0) and (0,2), which
// become (-1,-1), (3,-1) and (-1,3), one triangle that covers the whole screen. vHeight runs from
// 0 at the bottom edge to 1 at the top.
const char* kGradientVertex = R"(#version 300 es
out float vHeight;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vHeight = corner.y;
    gl_Position = vec4(corner * 2.0 - 1.0, 1.0, 1.0);
}
)";
// The two colours are those BuildGameLikeScene passes to Material::Background; change them
// together to keep the scenes alike.
const char* kGradientFragment = R"(#version 300 es
precision mediump float;
in float vHeight;
out vec4 fragColor;
void main() {
    fragColor = mix(vec4(1.0, 0.86, 0.78, 1.0), vec4(0.55, 0.78, 0.98, 1.0), vHeight);
}
)";

GLuint Program(const char* vertexSource, const char* fragmentSource) {
    GLuint program = glCreateProgram();
    for (auto [kind, source] : {std::pair{GL_VERTEX_SHADER, vertexSource},
                                std::pair{GL_FRAGMENT_SHADER, fragmentSource}}) {
        GLuint shader = glCreateShader(kind);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        glAttachShader(program, shader);
        // An attached shader is only marked for deletion here; GL keeps it until the program lets
        // go of it.
        glDeleteShader(shader);
    }
    glLinkProgram(program);
    return program;
}

// Enough to draw a mesh: the vertex array remembers the attribute layout and the index buffer, so
// the buffer names need not be kept.
struct DirectMesh {
    GLuint array;
    GLsizei indexCount;
};

DirectMesh UploadDirect(const Mesh& mesh) {
    DirectMesh uploaded{0, static_cast<GLsizei>(mesh.Indices().size())};
    GLuint buffers[2];
    glGenVertexArrays(1, &uploaded.array);
    glGenBuffers(2, buffers);
    // The array must be bound before the index buffer and the attributes are set, since it records
    // both.
    glBindVertexArray(uploaded.array);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.Vertices().size() * sizeof(MeshVertex)),
                 mesh.Vertices().data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.Indices().size() * sizeof(uint32_t)),
                 mesh.Indices().data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    // Locations 0 and 1 match the layout in kDirectVertex. Positions are read from offset 0, so
    // MeshVertex has to begin with its three position floats.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    return uploaded;
}

// No Renderer joins the engine here: Step only advances the scene, and the loop below issues the
// GL calls itself.
void BM_DirectGlWindow(benchmark::State& state) {
    Harness harness;
    auto window = OpenBenchWindow(state);
    if (!window) {
        return;
    }
    BuildGameLikeScene();
    harness.Step(30);
    GLuint lit = Program(kDirectVertex, kDirectFragment);
    GLuint gradient = Program(kGradientVertex, kGradientFragment);
    GLuint empty = 0;
    // The gradient triangle reads no attributes, so it is drawn with an array that has none, not
    // with the one the previous frame's last mesh left bound.
    glGenVertexArrays(1, &empty);
    // Taken once, before the loop. The pointers hold because the scene's own components neither
    // create nor destroy objects while it runs.
    std::vector<MeshRenderer*> drawn = MeshRenderer::All();
    std::map<const Mesh*, DirectMesh> meshes;
    for (MeshRenderer* renderer : drawn) {
        // Keyed by the mesh's address, so the 280 parts lead to just nine uploads.
        if (!meshes.count(renderer->mesh.get())) {
            meshes[renderer->mesh.get()] = UploadDirect(*renderer->mesh);
        }
    }
    // The same angles as the Light in BuildGameLikeScene, repeated here by hand; a change to one
    // needs the other. The vector points the way the light travels, which is why the shader
    // negates it.
    Vec3 lightDirection = Euler(55, -35, 0) * kVec3Forward;
    for (auto _ : state) {
        harness.Step();
        glViewport(0, 0, 1080, 1920);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        // With the depth test off the triangle writes no depth either, so it can't hide the meshes
        // drawn after it.
        glDisable(GL_DEPTH_TEST);
        glUseProgram(gradient);
        glBindVertexArray(empty);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_CULL_FACE);
        glUseProgram(lit);
        Mat4 viewProjection = Camera::Main()->ViewProjectionMatrix();
        glUniformMatrix4fv(glGetUniformLocation(lit, "uViewProjection"), 1, GL_FALSE,
                           &viewProjection[0][0]);
        glUniform3fv(glGetUniformLocation(lit, "uLightDirection"), 1, &lightDirection[0]);
        // Opaque parts go first and fill the depth buffer. See-through ones are then blended over
        // them, still tested against that depth but not writing it, so one panel can't cut out
        // another behind it.
        for (bool transparent : {false, true}) {
            if (transparent) {
                glEnable(GL_BLEND);
                glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                glDepthMask(GL_FALSE);
            }
            for (MeshRenderer* renderer : drawn) {
                if (renderer->material->Transparent() != transparent) {
                    continue;
                }
                const Mat4& model = renderer->transform().LocalToWorld();
                // The inverse transpose keeps normals perpendicular to their surface even under
                // uneven scaling; taking the 3 x 3 part drops the translation.
                glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(model)));
                glUniformMatrix4fv(glGetUniformLocation(lit, "uModel"), 1, GL_FALSE, &model[0][0]);
                glUniformMatrix3fv(glGetUniformLocation(lit, "uNormalMatrix"), 1, GL_FALSE,
                                   &normal[0][0]);
                Vec4 color = renderer->material->Color();
                glUniform4fv(glGetUniformLocation(lit, "uColor"), 1, &color[0]);
                // The upload loop has entered the mesh of each part in `drawn`, so this lookup
                // finds an entry and doesn't insert a blank one.
                const DirectMesh& mesh = meshes[renderer->mesh.get()];
                glBindVertexArray(mesh.array);
                glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
            }
        }
        glDisable(GL_BLEND);
        // glClear obeys the depth mask: left off, the next frame's clear would keep this frame's
        // depth.
        glDepthMask(GL_TRUE);
        window->SwapBuffers();
    }
    glFinish();
    // The extra one is the gradient triangle: 280 parts make 281 calls.
    state.counters["draw_calls"] = static_cast<double>(drawn.size() + 1);
    harness.GetEngine().Scenes().UnloadAll();
}
BENCHMARK(BM_DirectGlWindow)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
