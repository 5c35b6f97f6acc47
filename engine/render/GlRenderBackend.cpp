#include "engine/render/GlRenderBackend.h"

#include <GLES3/gl3.h>

#include <cstddef>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/GlShaderSources.h"
#include "engine/render/GlStreamBuffer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

// Uploads not used for this many frames are freed.
constexpr uint64_t kUnusedFrames = 600;
// Mesh uploads are shared by their triangles, and one not drawn for kUnusedFrames is kept while
// such idle uploads come to at most this many bytes, the most recently drawn first: a level
// started again, or an obstacle back in the next level, draws from what is there. Without a
// bound they piled up with every shape the later levels brought (a few megabytes in all,
// taken by the GL driver from the heap), so the heap left after each level's hand-back of free
// pages kept rising through the first levels of a run.
constexpr std::size_t kIdleMeshBytes = 512 * 1024;

GLuint Compile(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        LogError(std::string("a shader did not compile: ") + log);
    }
    return shader;
}

GLuint Link(const GlShaderSource& source) {
    GLuint vertex = Compile(GL_VERTEX_SHADER, source.vertex.c_str());
    GLuint fragment = Compile(GL_FRAGMENT_SHADER, source.fragment.c_str());
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        LogError("the shader program \"" + source.name + "\" did not link: " + log);
    }
    return program;
}

const void* Offset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

void SetColor(GLint location, const Vec4& color) {
    glUniform4f(location, color.x, color.y, color.z, color.w);
}

// The single-sampled format that a multisampled window framebuffer resolves into: a blit from
// multisampled pixels needs the very same format on both sides. GL_NONE for one not known.
GLenum ResolveFormat() {
    GLint red = 0;
    GLint green = 0;
    GLint blue = 0;
    GLint alpha = 0;
    glGetIntegerv(GL_RED_BITS, &red);
    glGetIntegerv(GL_GREEN_BITS, &green);
    glGetIntegerv(GL_BLUE_BITS, &blue);
    glGetIntegerv(GL_ALPHA_BITS, &alpha);
    if (red == 8 && green == 8 && blue == 8 && (alpha == 0 || alpha == 8)) {
        return alpha == 8 ? GL_RGBA8 : GL_RGB8;
    }
    if (red == 5 && green == 6 && blue == 5 && alpha == 0) {
        return GL_RGB565;
    }
    return GL_NONE;
}

// The window's drawn frame, rows from the bottom, 4 bytes a pixel. A multisampled framebuffer
// is resolved first, into a renderbuffer made for this read alone: glReadPixels straight from
// it may hand back one sample a pixel (Mesa's software renderer does), which loses the smoothed
// edges the player sees.
void ReadWindowPixels(int width, int height, uint8_t* rgba) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    GLint sampleBuffers = 0;
    glGetIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers);
    const GLenum format = sampleBuffers > 0 ? ResolveFormat() : GL_NONE;
    GLuint resolved = 0;
    GLuint pixels = 0;
    if (format != GL_NONE) {
        glGenRenderbuffers(1, &pixels);
        glBindRenderbuffer(GL_RENDERBUFFER, pixels);
        glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
        glGenFramebuffers(1, &resolved);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved);
        glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  pixels);
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, resolved);
    }
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    if (resolved) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &resolved);
        glDeleteRenderbuffers(1, &pixels);
    }
}

}  // namespace

// No instance attributes pointed anywhere yet.
constexpr std::size_t kNoInstances = std::numeric_limits<std::size_t>::max();

// The GL copy of a mesh's triangles, shared by every mesh with the same ones.
struct GlRenderBackend::MeshSlot {
    // The triangles' key (MeshKey); 0 for a slot free to take.
    uint64_t key = 0;
    GLuint array = 0;
    GLuint buffers[2] = {0, 0};
    GLsizei indexCount = 0;
    // The bytes of its vertices and indices.
    std::size_t bytes = 0;
    uint64_t lastUsed = 0;
    // Where in the instance buffer the vertex array's instance attributes point, in bytes: a
    // batch of this mesh that starts at the same instance as last frame's needs no new pointers.
    std::size_t instanceBytes = kNoInstances;
};

struct GlRenderBackend::TextureSlot {
    const Texture* owner = nullptr;
    GLuint texture = 0;
    uint64_t lastUsed = 0;
};

namespace {

// A key for a mesh's triangles, hashed from every byte of them and never 0. Meshes built alike
// get the same key and share one upload: a level that starts again builds its track, pencil
// and items anew, and they draw from the buffers the last try uploaded.
uint64_t MeshKey(const Mesh& mesh) {
    const std::hash<std::string_view> hash;
    const std::string_view vertices(reinterpret_cast<const char*>(mesh.Vertices().data()),
                                    mesh.Vertices().size() * sizeof(MeshVertex));
    const std::string_view indices(reinterpret_cast<const char*>(mesh.Indices().data()),
                                   mesh.Indices().size() * sizeof(uint32_t));
    const uint64_t key = hash(vertices) * 0x9E3779B97F4A7C15ull ^ hash(indices);
    return key != 0 ? key : 1;
}

// Samplers read texture unit 0, set once when the program is made (a location of -1, a
// program without the sampler, is left alone).
void UseTextureUnitZero(GLuint program, GLint sampler) {
    if (sampler >= 0) {
        glUseProgram(program);
        glUniform1i(sampler, 0);
    }
}

// The mesh shader, with or without its texture, and its uniforms. A program keeps its uniforms'
// values, so each is set only when it differs from what this program was given last.
struct MeshProgram {
    explicit MeshProgram(bool textured) : program(Link(MeshShaderSource(textured))) {
        UseTextureUnitZero(program, glGetUniformLocation(program, "uTexture"));
    }

    GLuint program;
    GLint viewProjection = glGetUniformLocation(program, "uViewProjection");
    GLint color = glGetUniformLocation(program, "uColor");
    GLint lit = glGetUniformLocation(program, "uLit");
    GLint lightDirection = glGetUniformLocation(program, "uLightDirection");
    GLint lightColor = glGetUniformLocation(program, "uLightColor");
    GLint ambient = glGetUniformLocation(program, "uAmbient");
    // The frame whose camera and light the uniforms hold (0: none yet), and the material's.
    uint64_t cameraFrame = 0;
    Vec4 setColor{-1.0f};
    float setLit = -1.0f;

    // Takes the program into use with the frame's camera and light (`frameNumber` counts the
    // frames drawn).
    void Use(const RenderFrame& frame, uint64_t frameNumber) {
        glUseProgram(program);
        if (cameraFrame == frameNumber) {
            return;
        }
        cameraFrame = frameNumber;
        glUniformMatrix4fv(viewProjection, 1, GL_FALSE, &frame.viewProjection[0][0]);
        glUniform3f(lightDirection, frame.lightDirection.x, frame.lightDirection.y,
                    frame.lightDirection.z);
        glUniform3f(lightColor, frame.lightColor.x, frame.lightColor.y, frame.lightColor.z);
        glUniform3f(ambient, frame.ambientColor.x, frame.ambientColor.y, frame.ambientColor.z);
    }

    void SetMaterial(const Vec4& materialColor, float materialLit) {
        if (materialColor != setColor) {
            setColor = materialColor;
            SetColor(color, materialColor);
        }
        if (materialLit != setLit) {
            setLit = materialLit;
            glUniform1f(lit, materialLit);
        }
    }
};

// A vertex or index buffer of what the frame builds on the CPU (the ground layer, the overlay):
// uploaded only when its bytes differ from the last upload, which it keeps a copy of.
struct ChangingBuffer {
    GlStreamBuffer buffer;
    std::vector<uint8_t> uploaded;

    // The buffer must be bound to `target` (an index buffer through its vertex array).
    // `items` is any contiguous list (a vector or a span).
    template <typename Items>
    void Upload(GLenum target, const Items& items) {
        const auto* bytes = reinterpret_cast<const uint8_t*>(std::data(items));
        const std::size_t size = std::size(items) * sizeof(*std::data(items));
        if (size == uploaded.size() &&
            (size == 0 || std::memcmp(bytes, uploaded.data(), size) == 0)) {
            return;
        }
        uploaded.assign(bytes, bytes + size);
        buffer.Upload(target, bytes, size);
    }
};

}  // namespace

struct GlRenderBackend::Programs {
    MeshProgram plainMesh{false};
    MeshProgram texturedMesh{true};

    GLuint background = Link(BackgroundShaderSource());
    GLint backgroundTop = glGetUniformLocation(background, "uTopColor");
    GLint backgroundBottom = glGetUniformLocation(background, "uBottomColor");

    GLuint ground = Link(GroundShaderSource());
    GLint groundViewProjection = glGetUniformLocation(ground, "uViewProjection");

    GLuint overlay = Link(OverlayShaderSource());
    GLint overlayScreen = glGetUniformLocation(overlay, "uScreen");
    GLint overlayDepth = glGetUniformLocation(overlay, "uDepth");
    Vec2 overlaySetScreen{-1.0f};
    float overlaySetDepth = -1.0f;

    Programs() { UseTextureUnitZero(overlay, glGetUniformLocation(overlay, "uTexture")); }

    void SetOverlayDepth(float depth) {
        if (depth != overlaySetDepth) {
            overlaySetDepth = depth;
            glUniform1f(overlayDepth, depth);
        }
    }

    void Delete() const {
        for (GLuint program :
             {plainMesh.program, texturedMesh.program, background, ground, overlay}) {
            glDeleteProgram(program);
        }
    }
};

// Every GL object made in one context: the programs, the buffers and vertex arrays of the
// frame's instances, ground layer and overlay, the white texture, and the uploaded meshes and
// textures. Dropping it only forgets the names; Delete() first gives them back to a context
// that is still alive.
struct GlRenderBackend::ContextObjects {
    ContextObjects();
    ContextObjects(const ContextObjects&) = delete;
    ContextObjects& operator=(const ContextObjects&) = delete;
    void Delete();

    // Binds a buffer to GL_ARRAY_BUFFER unless it is bound there already (that binding is not
    // part of a vertex array's state).
    void BindArrayBuffer(GLuint buffer) {
        if (buffer != boundArrayBuffer) {
            boundArrayBuffer = buffer;
            glBindBuffer(GL_ARRAY_BUFFER, buffer);
        }
    }

    // Binds a texture to unit 0's GL_TEXTURE_2D (the only unit drawn with) unless it is bound.
    void BindTexture(GLuint texture) {
        if (texture != boundTexture) {
            boundTexture = texture;
            glBindTexture(GL_TEXTURE_2D, texture);
        }
    }

    Programs programs;
    std::vector<MeshSlot> meshes;
    std::vector<TextureSlot> textures;
    GlStreamBuffer instances;
    GLuint groundArray = 0;
    ChangingBuffer groundVertices;
    ChangingBuffer groundIndices;
    GLuint overlayArray = 0;
    ChangingBuffer overlayVertices;
    ChangingBuffer overlayIndices;
    GLuint emptyArray = 0;
    GLuint whiteTexture = 0;
    GLuint boundArrayBuffer = 0;
    GLuint boundTexture = 0;
};

GlRenderBackend::ContextObjects::ContextObjects() {
    instances.Create();
    glGenVertexArrays(1, &emptyArray);

    glGenVertexArrays(1, &groundArray);
    groundVertices.buffer.Create();
    groundIndices.buffer.Create();
    glBindVertexArray(groundArray);
    glBindBuffer(GL_ARRAY_BUFFER, groundVertices.buffer.Name());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, groundIndices.buffer.Name());
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ColorVertex),
                          Offset(offsetof(ColorVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ColorVertex),
                          Offset(offsetof(ColorVertex, rgba)));

    glGenVertexArrays(1, &overlayArray);
    overlayVertices.buffer.Create();
    overlayIndices.buffer.Create();
    glBindVertexArray(overlayArray);
    glBindBuffer(GL_ARRAY_BUFFER, overlayVertices.buffer.Name());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, overlayIndices.buffer.Name());
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D),
                          Offset(offsetof(Vertex2D, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D),
                          Offset(offsetof(Vertex2D, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex2D),
                          Offset(offsetof(Vertex2D, rgba)));
    glBindVertexArray(0);
    boundArrayBuffer = overlayVertices.buffer.Name();

    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTexture);
    glBindTexture(GL_TEXTURE_2D, whiteTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    boundTexture = whiteTexture;
}

void GlRenderBackend::ContextObjects::Delete() {
    programs.Delete();
    for (MeshSlot& slot : meshes) {
        glDeleteVertexArrays(1, &slot.array);
        glDeleteBuffers(2, slot.buffers);
    }
    for (TextureSlot& slot : textures) {
        glDeleteTextures(1, &slot.texture);
    }
    instances.Delete();
    glDeleteVertexArrays(1, &emptyArray);
    glDeleteVertexArrays(1, &groundArray);
    for (ChangingBuffer* buffer :
         {&groundVertices, &groundIndices, &overlayVertices, &overlayIndices}) {
        buffer->buffer.Delete();
    }
    glDeleteVertexArrays(1, &overlayArray);
    glDeleteTextures(1, &whiteTexture);
}

GlRenderBackend::GlRenderBackend(std::function<void()> present)
    : present_(std::move(present)), gl_(std::make_unique<ContextObjects>()) {}

GlRenderBackend::~GlRenderBackend() {
    if (gl_) {
        gl_->Delete();
    }
}

// The meshes and textures keep their handles: no slot of the next context's objects names them
// as its owner, so each is uploaded again when next drawn.
void GlRenderBackend::OnContextLost() {
    gl_.reset();
}

void GlRenderBackend::Draw(const RenderFrame& frame) {
    if (!gl_) {
        gl_ = std::make_unique<ContextObjects>();
    }
    ++frame_;
    glViewport(0, 0, frame.width, frame.height);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(frame.bottomColor.x, frame.bottomColor.y, frame.bottomColor.z, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!frame.hasCamera) {
        DrawBackground(frame);
    } else {
        gl_->BindArrayBuffer(gl_->instances.Name());
        gl_->instances.Upload(GL_ARRAY_BUFFER, frame.instances.data(),
                              frame.instances.size() * sizeof(InstanceData));
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_CULL_FACE);
        glDisable(GL_BLEND);
        DrawBatches(frame, frame.opaqueBatches);
        // The backdrop lies at the far plane, behind everything: drawn after the opaque meshes,
        // the depth test skips the pixels they cover (a software renderer shades only the
        // rest).
        glDepthMask(GL_FALSE);
        DrawBackground(frame);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        DrawGround(frame);
        DrawBatches(frame, frame.transparentBatches);
        glDepthMask(GL_TRUE);
        glDisable(GL_CULL_FACE);
        glDisable(GL_DEPTH_TEST);
    }
    if (frame.overlay) {
        DrawOverlay(frame, *frame.overlay);
    }
    glBindVertexArray(0);
    if (frame_ % kUnusedFrames == 0) {
        FreeUnused();
    }
}

// With a camera the depth test stays as it is (on, against the opaque meshes).
void GlRenderBackend::DrawBackground(const RenderFrame& frame) {
    if (!frame.hasCamera) {
        glDisable(GL_DEPTH_TEST);
    }
    glDisable(GL_BLEND);
    glUseProgram(gl_->programs.background);
    SetColor(gl_->programs.backgroundTop, frame.topColor);
    SetColor(gl_->programs.backgroundBottom, frame.bottomColor);
    glBindVertexArray(gl_->emptyArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

void GlRenderBackend::DrawBatches(const RenderFrame& frame, const std::vector<MeshBatch>& batches) {
    if (batches.empty()) {
        return;
    }
    glActiveTexture(GL_TEXTURE0);
    MeshProgram* program = nullptr;
    const Material* bound = nullptr;
    for (const MeshBatch& batch : batches) {
        MeshSlot& slot = Upload(*batch.mesh);
        if (batch.material != bound) {
            bound = batch.material;
            const Texture* texture = bound->MainTexture().get();
            MeshProgram& wanted = texture ? gl_->programs.texturedMesh : gl_->programs.plainMesh;
            if (program != &wanted) {
                program = &wanted;
                program->Use(frame, frame_);
            }
            program->SetMaterial(bound->Color(),
                                 bound->GetShading() == Material::Shading::Lit ? 1.0f : 0.0f);
            if (texture) {
                Upload(texture);
            }
        }
        glBindVertexArray(slot.array);
        const std::size_t base = batch.firstInstance * sizeof(InstanceData);
        if (slot.instanceBytes != base) {
            slot.instanceBytes = base;
            PointInstanceAttributes(base);
        }
        glDrawElementsInstanced(GL_TRIANGLES, slot.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(batch.instanceCount));
    }
}

// The vertex array bound reads its instances' model and normal matrices and colours from the
// instance buffer, from `base` bytes on.
void GlRenderBackend::PointInstanceAttributes(std::size_t base) {
    gl_->BindArrayBuffer(gl_->instances.Name());
    for (int column = 0; column < 4; ++column) {
        glVertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                              Offset(base + offsetof(InstanceData, model) + column * sizeof(Vec4)));
    }
    for (int column = 0; column < 3; ++column) {
        glVertexAttribPointer(
            7 + column, 3, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
            Offset(base + offsetof(InstanceData, normalMatrix) + column * sizeof(Vec3)));
    }
    glVertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                          Offset(base + offsetof(InstanceData, color)));
}

void GlRenderBackend::DrawGround(const RenderFrame& frame) {
    if (frame.groundIndices.empty()) {
        return;
    }
    glUseProgram(gl_->programs.ground);
    glUniformMatrix4fv(gl_->programs.groundViewProjection, 1, GL_FALSE,
                       &frame.viewProjection[0][0]);
    glBindVertexArray(gl_->groundArray);
    gl_->BindArrayBuffer(gl_->groundVertices.buffer.Name());
    gl_->groundVertices.Upload(GL_ARRAY_BUFFER, frame.groundVertices);
    gl_->groundIndices.Upload(GL_ELEMENT_ARRAY_BUFFER, frame.groundIndices);
    // The layer lies on the floor: pull it towards the camera so the floor does not hide it,
    // and draw both sides since a line may run either way.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -4.0f);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(frame.groundIndices.size()), GL_UNSIGNED_INT,
                   nullptr);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glEnable(GL_CULL_FACE);
}

void GlRenderBackend::DrawOverlay(const RenderFrame& frame, const DrawList2D& list) {
    if (list.Commands().empty()) {
        return;
    }
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    Programs& programs = gl_->programs;
    glUseProgram(programs.overlay);
    const Vec2 screen{static_cast<float>(frame.width), static_cast<float>(frame.height)};
    if (screen != programs.overlaySetScreen) {
        programs.overlaySetScreen = screen;
        glUniform2f(programs.overlayScreen, screen.x, screen.y);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(gl_->overlayArray);
    gl_->BindArrayBuffer(gl_->overlayVertices.buffer.Name());
    gl_->overlayVertices.Upload(GL_ARRAY_BUFFER, list.Vertices());
    gl_->overlayIndices.Upload(GL_ELEMENT_ARRAY_BUFFER, list.Indices());
    // Labels standing in the scene test against the scene's depth without writing it; the
    // flat screen draws over everything.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    for (const DrawCommand2D& command : list.Commands()) {
        if (command.depthTested && frame.hasCamera) {
            glEnable(GL_DEPTH_TEST);
            programs.SetOverlayDepth(command.depth);
        } else {
            glDisable(GL_DEPTH_TEST);
            programs.SetOverlayDepth(0.0f);
        }
        if (command.clip.z < 0.0f) {
            glDisable(GL_SCISSOR_TEST);
        } else {
            glEnable(GL_SCISSOR_TEST);
            glScissor(static_cast<GLint>(command.clip.x), static_cast<GLint>(command.clip.y),
                      static_cast<GLsizei>(command.clip.z), static_cast<GLsizei>(command.clip.w));
        }
        Upload(command.texture);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(command.indexCount), GL_UNSIGNED_INT,
                       Offset(command.firstIndex * sizeof(uint32_t)));
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
}

GlRenderBackend::MeshSlot& GlRenderBackend::Upload(const Mesh& mesh) {
    // The handle is the slot's index plus one. A slot that was freed since, or freed and given
    // other triangles, no longer holds the mesh's key; a mesh whose version moved on has a key
    // to work out again.
    std::vector<MeshSlot>& meshes = gl_->meshes;
    auto& writable = const_cast<Mesh&>(mesh);
    const bool keyKnown = mesh.gpuHandle != 0 && mesh.gpuVersion == mesh.Version();
    uint32_t index = mesh.gpuHandle - 1;
    if (!keyKnown || index >= meshes.size() || meshes[index].key != mesh.gpuKey) {
        if (!keyKnown) {
            writable.gpuKey = MeshKey(mesh);
            writable.gpuVersion = mesh.Version();
        }
        index = SlotFor(mesh);
        writable.gpuHandle = index + 1;
    }
    MeshSlot& slot = meshes[index];
    slot.lastUsed = frame_;
    return slot;
}

// The slot holding the mesh's triangles (its gpuKey), uploading them into a free one when no
// slot holds them yet.
uint32_t GlRenderBackend::SlotFor(const Mesh& mesh) {
    std::vector<MeshSlot>& meshes = gl_->meshes;
    uint32_t index = 0;
    while (index < meshes.size() && meshes[index].key != mesh.gpuKey) {
        ++index;
    }
    if (index < meshes.size()) {
        return index;
    }
    index = 0;
    while (index < meshes.size() && meshes[index].key != 0) {
        ++index;
    }
    if (index == meshes.size()) {
        meshes.emplace_back();
    }
    MeshSlot& slot = meshes[index];
    slot.key = mesh.gpuKey;
    if (!slot.array) {
        glGenVertexArrays(1, &slot.array);
        glGenBuffers(2, slot.buffers);
    }
    slot.instanceBytes = kNoInstances;
    slot.indexCount = static_cast<GLsizei>(mesh.Indices().size());
    glBindVertexArray(slot.array);
    gl_->BindArrayBuffer(slot.buffers[0]);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.Vertices().size() * sizeof(MeshVertex)),
                 mesh.Vertices().data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, slot.buffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.Indices().size() * sizeof(uint32_t)),
                 mesh.Indices().data(), GL_STATIC_DRAW);
    slot.bytes =
        mesh.Vertices().size() * sizeof(MeshVertex) + mesh.Indices().size() * sizeof(uint32_t);
    meshBytesUploaded_ += slot.bytes;
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          Offset(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          Offset(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          Offset(offsetof(MeshVertex, uv)));
    glEnableVertexAttribArray(11);
    glVertexAttribPointer(11, 4, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          Offset(offsetof(MeshVertex, color)));
    for (GLuint attribute = 3; attribute <= 10; ++attribute) {
        glEnableVertexAttribArray(attribute);
        glVertexAttribDivisor(attribute, 1);
    }
    return index;
}

uint32_t GlRenderBackend::Upload(const Texture* texture) {
    if (!texture) {
        gl_->BindTexture(gl_->whiteTexture);
        return gl_->whiteTexture;
    }
    std::vector<TextureSlot>& textures = gl_->textures;
    uint32_t index = texture->gpuHandle - 1;
    bool known =
        texture->gpuHandle != 0 && index < textures.size() && textures[index].owner == texture;
    auto& writable = const_cast<Texture&>(*texture);
    if (!known) {
        index = 0;
        while (index < textures.size() && textures[index].owner) {
            ++index;
        }
        if (index == textures.size()) {
            textures.emplace_back();
        }
        TextureSlot& slot = textures[index];
        slot.owner = texture;
        if (!slot.texture) {
            glGenTextures(1, &slot.texture);
        }
        writable.gpuHandle = index + 1;
        writable.gpuVersion = 0;
    }
    TextureSlot& slot = textures[index];
    slot.lastUsed = frame_;
    gl_->BindTexture(slot.texture);
    if (texture->gpuVersion != texture->Version()) {
        writable.gpuVersion = texture->Version();
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, texture->Width(), texture->Height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, texture->Pixels().data());
        GLint filter = texture->Smooth() ? GL_LINEAR : GL_NEAREST;
        GLint wrap = texture->Repeat() ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    }
    return slot.texture;
}

// A mesh or texture that has not been drawn for a while may be gone; its slot is released (the
// GL objects stay for the next upload). Should it be drawn again it is uploaded afresh. Idle
// mesh uploads beyond kIdleMeshBytes go, the least recently drawn first, and their storage with
// them (the driver frees a buffer's storage when it is given none).
void GlRenderBackend::FreeUnused() {
    auto idle = [this](const MeshSlot& slot) {
        return slot.key != 0 && frame_ - slot.lastUsed >= kUnusedFrames;
    };
    std::size_t idleBytes = 0;
    for (const MeshSlot& slot : gl_->meshes) {
        idleBytes += idle(slot) ? slot.bytes : 0;
    }
    while (idleBytes > kIdleMeshBytes) {
        MeshSlot* oldest = nullptr;
        for (MeshSlot& slot : gl_->meshes) {
            if (idle(slot) && (!oldest || slot.lastUsed < oldest->lastUsed)) {
                oldest = &slot;
            }
        }
        idleBytes -= oldest->bytes;
        ReleaseStorage(*oldest);
    }
    for (TextureSlot& slot : gl_->textures) {
        if (slot.owner && frame_ - slot.lastUsed >= kUnusedFrames) {
            slot.owner = nullptr;
        }
    }
}

void GlRenderBackend::ReleaseStorage(MeshSlot& slot) {
    slot.key = 0;
    slot.bytes = 0;
    slot.indexCount = 0;
    // The index buffer is bound as the element array of no vertex array but the default one.
    glBindVertexArray(0);
    gl_->BindArrayBuffer(slot.buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, 0, nullptr, GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, slot.buffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, 0, nullptr, GL_STATIC_DRAW);
}

void GlRenderBackend::Present() {
    if (present_) {
        present_();
    }
}

Image GlRenderBackend::ReadPixels(const RenderFrame& frame) {
    Image image(frame.width, frame.height);
    std::vector<uint8_t> rgba(static_cast<std::size_t>(frame.width) * frame.height * 4);
    ReadWindowPixels(frame.width, frame.height, rgba.data());
    // GL rows start at the bottom; image rows at the top.
    for (int y = 0; y < frame.height; ++y) {
        const uint8_t* row =
            &rgba[static_cast<std::size_t>(frame.height - 1 - y) * frame.width * 4];
        for (int x = 0; x < frame.width; ++x) {
            image.SetPixel(x, y, {row[x * 4], row[x * 4 + 1], row[x * 4 + 2]});
        }
    }
    return image;
}

}  // namespace engine
