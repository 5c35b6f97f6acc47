#include "engine/render/GlRenderBackend.h"

#include <GLES3/gl3.h>

#include <cstddef>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

// Uploads not used for this many frames are freed.
constexpr uint64_t kUnusedFrames = 600;

const char* kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec3 aNormal0;
layout(location = 8) in vec3 aNormal1;
layout(location = 9) in vec3 aNormal2;
layout(location = 10) in vec4 aColor;
layout(location = 11) in vec4 aVertexColor;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vNormal = mat3(aNormal0, aNormal1, aNormal2) * aNormal;
    vUv = aUv;
    vColor = aColor * aVertexColor;
    gl_Position = uViewProjection * (model * vec4(aPosition, 1.0));
}
)";

// Soft light: a wrapped diffuse term (half of the sphere facing away still gets some light)
// over a generous ambient, and a little extra on faces turned to the sky. Compiled twice, with
// and without the texture: a texture fetch per pixel is a real cost on a software renderer.
const char* kMeshFragment = R"(
precision mediump float;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform float uLit;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
    vec4 base = uColor * vColor;
#ifdef TEXTURED
    base *= texture(uTexture, vUv);
#endif
    vec3 n = normalize(vNormal);
    float wrap = clamp(dot(n, -uLightDirection) * 0.5 + 0.5, 0.0, 1.0);
    vec3 light = uAmbient + uLightColor * (0.55 * wrap * wrap) + vec3(0.05 * n.y);
    fragColor = vec4(mix(base.rgb, base.rgb * light, uLit), base.a);
}
)";

const char* kBackgroundVertex = R"(#version 300 es
out float vHeight;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vHeight = corner.y;
    gl_Position = vec4(corner * 2.0 - 1.0, 1.0, 1.0);
}
)";

const char* kBackgroundFragment = R"(#version 300 es
precision mediump float;
in float vHeight;
uniform vec4 uTopColor;
uniform vec4 uBottomColor;
out vec4 fragColor;
void main() {
    fragColor = mix(uBottomColor, uTopColor, clamp(vHeight, 0.0, 1.0));
}
)";

const char* kGroundVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* kGroundFragment = R"(#version 300 es
precision mediump float;
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vColor;
}
)";

const char* kOverlayVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kOverlayFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = vColor * texture(uTexture, vUv);
}
)";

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

GLuint Link(const std::string& vertexSource, const std::string& fragmentSource) {
    GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource.c_str());
    GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource.c_str());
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
        LogError(std::string("a shader program did not link: ") + log);
    }
    return program;
}

const void* Offset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

void SetColor(GLint location, const Vec4& color) {
    glUniform4f(location, color.x, color.y, color.z, color.w);
}

}  // namespace

struct GlRenderBackend::MeshSlot {
    const Mesh* owner = nullptr;
    GLuint array = 0;
    GLuint buffers[2] = {0, 0};
    GLsizei indexCount = 0;
    uint64_t lastUsed = 0;
};

struct GlRenderBackend::TextureSlot {
    const Texture* owner = nullptr;
    GLuint texture = 0;
    uint64_t lastUsed = 0;
};

namespace {

// The mesh shader, with or without its texture, and its uniforms.
struct MeshProgram {
    explicit MeshProgram(bool textured)
        : program(Link(kMeshVertex, std::string("#version 300 es\n") +
                                        (textured ? "#define TEXTURED\n" : "") + kMeshFragment)) {}

    GLuint program;
    GLint viewProjection = glGetUniformLocation(program, "uViewProjection");
    GLint color = glGetUniformLocation(program, "uColor");
    GLint texture = glGetUniformLocation(program, "uTexture");
    GLint lit = glGetUniformLocation(program, "uLit");
    GLint lightDirection = glGetUniformLocation(program, "uLightDirection");
    GLint lightColor = glGetUniformLocation(program, "uLightColor");
    GLint ambient = glGetUniformLocation(program, "uAmbient");

    // Takes the program into use with the frame's camera and light.
    void Use(const RenderFrame& frame) const {
        glUseProgram(program);
        glUniformMatrix4fv(viewProjection, 1, GL_FALSE, &frame.viewProjection[0][0]);
        glUniform3f(lightDirection, frame.lightDirection.x, frame.lightDirection.y,
                    frame.lightDirection.z);
        glUniform3f(lightColor, frame.lightColor.x, frame.lightColor.y, frame.lightColor.z);
        glUniform3f(ambient, frame.ambientColor.x, frame.ambientColor.y, frame.ambientColor.z);
        glUniform1i(texture, 0);
    }
};

}  // namespace

struct GlRenderBackend::Programs {
    MeshProgram plainMesh{false};
    MeshProgram texturedMesh{true};

    GLuint background = Link(kBackgroundVertex, kBackgroundFragment);
    GLint backgroundTop = glGetUniformLocation(background, "uTopColor");
    GLint backgroundBottom = glGetUniformLocation(background, "uBottomColor");

    GLuint ground = Link(kGroundVertex, kGroundFragment);
    GLint groundViewProjection = glGetUniformLocation(ground, "uViewProjection");

    GLuint overlay = Link(kOverlayVertex, kOverlayFragment);
    GLint overlayScreen = glGetUniformLocation(overlay, "uScreen");
    GLint overlayTexture = glGetUniformLocation(overlay, "uTexture");

    ~Programs() {
        for (GLuint program :
             {plainMesh.program, texturedMesh.program, background, ground, overlay}) {
            glDeleteProgram(program);
        }
    }
};

GlRenderBackend::GlRenderBackend(std::function<void()> present)
    : present_(std::move(present)), programs_(std::make_unique<Programs>()) {
    glGenBuffers(1, &instanceBuffer_);
    glGenVertexArrays(1, &emptyArray_);

    glGenVertexArrays(1, &groundArray_);
    glGenBuffers(2, groundBuffers_);
    glBindVertexArray(groundArray_);
    glBindBuffer(GL_ARRAY_BUFFER, groundBuffers_[0]);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, groundBuffers_[1]);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ColorVertex),
                          Offset(offsetof(ColorVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ColorVertex),
                          Offset(offsetof(ColorVertex, rgba)));

    glGenVertexArrays(1, &overlayArray_);
    glGenBuffers(2, overlayBuffers_);
    glBindVertexArray(overlayArray_);
    glBindBuffer(GL_ARRAY_BUFFER, overlayBuffers_[0]);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, overlayBuffers_[1]);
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

    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTexture_);
    glBindTexture(GL_TEXTURE_2D, whiteTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GlRenderBackend::~GlRenderBackend() {
    for (MeshSlot& slot : meshes_) {
        glDeleteVertexArrays(1, &slot.array);
        glDeleteBuffers(2, slot.buffers);
    }
    for (TextureSlot& slot : textures_) {
        glDeleteTextures(1, &slot.texture);
    }
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteVertexArrays(1, &emptyArray_);
    glDeleteVertexArrays(1, &groundArray_);
    glDeleteBuffers(2, groundBuffers_);
    glDeleteVertexArrays(1, &overlayArray_);
    glDeleteBuffers(2, overlayBuffers_);
    glDeleteTextures(1, &whiteTexture_);
}

void GlRenderBackend::Draw(const RenderFrame& frame) {
    ++frame_;
    glViewport(0, 0, frame.width, frame.height);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(frame.bottomColor.x, frame.bottomColor.y, frame.bottomColor.z, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    DrawBackground(frame);
    if (frame.hasCamera) {
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(frame.instances.size() * sizeof(InstanceData)),
                     frame.instances.data(), GL_STREAM_DRAW);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_CULL_FACE);
        glDisable(GL_BLEND);
        DrawBatches(frame, frame.opaqueBatches);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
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

void GlRenderBackend::DrawBackground(const RenderFrame& frame) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glUseProgram(programs_->background);
    SetColor(programs_->backgroundTop, frame.topColor);
    SetColor(programs_->backgroundBottom, frame.bottomColor);
    glBindVertexArray(emptyArray_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

void GlRenderBackend::DrawBatches(const RenderFrame& frame, const std::vector<MeshBatch>& batches) {
    if (batches.empty()) {
        return;
    }
    glActiveTexture(GL_TEXTURE0);
    const MeshProgram* program = nullptr;
    const Material* bound = nullptr;
    for (const MeshBatch& batch : batches) {
        const MeshSlot& slot = Upload(*batch.mesh);
        if (batch.material != bound) {
            bound = batch.material;
            const Texture* texture = bound->MainTexture().get();
            const MeshProgram& wanted = texture ? programs_->texturedMesh : programs_->plainMesh;
            if (program != &wanted) {
                program = &wanted;
                program->Use(frame);
            }
            SetColor(program->color, bound->Color());
            glUniform1f(program->lit, bound->GetShading() == Material::Shading::Lit ? 1.0f : 0.0f);
            if (texture) {
                glBindTexture(GL_TEXTURE_2D, Upload(texture));
            }
        }
        glBindVertexArray(slot.array);
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        std::size_t base = batch.firstInstance * sizeof(InstanceData);
        for (int column = 0; column < 4; ++column) {
            glVertexAttribPointer(
                3 + column, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                Offset(base + offsetof(InstanceData, model) + column * sizeof(Vec4)));
        }
        for (int column = 0; column < 3; ++column) {
            glVertexAttribPointer(
                7 + column, 3, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                Offset(base + offsetof(InstanceData, normalMatrix) + column * sizeof(Vec3)));
        }
        glVertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                              Offset(base + offsetof(InstanceData, color)));
        glDrawElementsInstanced(GL_TRIANGLES, slot.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(batch.instanceCount));
    }
}

void GlRenderBackend::DrawGround(const RenderFrame& frame) {
    if (frame.groundIndices.empty()) {
        return;
    }
    glUseProgram(programs_->ground);
    glUniformMatrix4fv(programs_->groundViewProjection, 1, GL_FALSE, &frame.viewProjection[0][0]);
    glBindVertexArray(groundArray_);
    glBindBuffer(GL_ARRAY_BUFFER, groundBuffers_[0]);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(frame.groundVertices.size() * sizeof(ColorVertex)),
                 frame.groundVertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(frame.groundIndices.size() * sizeof(uint32_t)),
                 frame.groundIndices.data(), GL_STREAM_DRAW);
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
    glUseProgram(programs_->overlay);
    glUniform2f(programs_->overlayScreen, static_cast<float>(frame.width),
                static_cast<float>(frame.height));
    glUniform1i(programs_->overlayTexture, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(overlayArray_);
    glBindBuffer(GL_ARRAY_BUFFER, overlayBuffers_[0]);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(list.Vertices().size() * sizeof(Vertex2D)),
                 list.Vertices().data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(list.Indices().size() * sizeof(uint32_t)),
                 list.Indices().data(), GL_STREAM_DRAW);
    for (const DrawCommand2D& command : list.Commands()) {
        if (command.clip.z < 0.0f) {
            glDisable(GL_SCISSOR_TEST);
        } else {
            glEnable(GL_SCISSOR_TEST);
            glScissor(static_cast<GLint>(command.clip.x), static_cast<GLint>(command.clip.y),
                      static_cast<GLsizei>(command.clip.z), static_cast<GLsizei>(command.clip.w));
        }
        glBindTexture(GL_TEXTURE_2D, Upload(command.texture));
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(command.indexCount), GL_UNSIGNED_INT,
                       Offset(command.firstIndex * sizeof(uint32_t)));
    }
    glDisable(GL_SCISSOR_TEST);
}

const GlRenderBackend::MeshSlot& GlRenderBackend::Upload(const Mesh& mesh) {
    // The handle is the slot's index plus one; a slot that was freed or handed to another mesh
    // since no longer names this one as its owner.
    uint32_t index = mesh.gpuHandle - 1;
    bool known = mesh.gpuHandle != 0 && index < meshes_.size() && meshes_[index].owner == &mesh;
    if (!known) {
        index = 0;
        while (index < meshes_.size() && meshes_[index].owner) {
            ++index;
        }
        if (index == meshes_.size()) {
            meshes_.emplace_back();
        }
        MeshSlot& slot = meshes_[index];
        slot.owner = &mesh;
        if (!slot.array) {
            glGenVertexArrays(1, &slot.array);
            glGenBuffers(2, slot.buffers);
        }
        auto& writable = const_cast<Mesh&>(mesh);
        writable.gpuHandle = index + 1;
        writable.gpuVersion = 0;
    }
    MeshSlot& slot = meshes_[index];
    slot.lastUsed = frame_;
    if (mesh.gpuVersion != mesh.Version()) {
        const_cast<Mesh&>(mesh).gpuVersion = mesh.Version();
        slot.indexCount = static_cast<GLsizei>(mesh.Indices().size());
        glBindVertexArray(slot.array);
        glBindBuffer(GL_ARRAY_BUFFER, slot.buffers[0]);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(mesh.Vertices().size() * sizeof(MeshVertex)),
                     mesh.Vertices().data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, slot.buffers[1]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(mesh.Indices().size() * sizeof(uint32_t)),
                     mesh.Indices().data(), GL_STATIC_DRAW);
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
    }
    return slot;
}

uint32_t GlRenderBackend::Upload(const Texture* texture) {
    if (!texture) {
        return whiteTexture_;
    }
    uint32_t index = texture->gpuHandle - 1;
    bool known =
        texture->gpuHandle != 0 && index < textures_.size() && textures_[index].owner == texture;
    auto& writable = const_cast<Texture&>(*texture);
    if (!known) {
        index = 0;
        while (index < textures_.size() && textures_[index].owner) {
            ++index;
        }
        if (index == textures_.size()) {
            textures_.emplace_back();
        }
        TextureSlot& slot = textures_[index];
        slot.owner = texture;
        if (!slot.texture) {
            glGenTextures(1, &slot.texture);
        }
        writable.gpuHandle = index + 1;
        writable.gpuVersion = 0;
    }
    TextureSlot& slot = textures_[index];
    slot.lastUsed = frame_;
    glBindTexture(GL_TEXTURE_2D, slot.texture);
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
// GL objects stay for the next upload). Should it be drawn again it is uploaded afresh.
void GlRenderBackend::FreeUnused() {
    for (MeshSlot& slot : meshes_) {
        if (slot.owner && frame_ - slot.lastUsed >= kUnusedFrames) {
            slot.owner = nullptr;
        }
    }
    for (TextureSlot& slot : textures_) {
        if (slot.owner && frame_ - slot.lastUsed >= kUnusedFrames) {
            slot.owner = nullptr;
        }
    }
}

void GlRenderBackend::Present() {
    if (present_) {
        present_();
    }
}

Image GlRenderBackend::ReadPixels(const RenderFrame& frame) {
    Image image(frame.width, frame.height);
    std::vector<uint8_t> rgba(static_cast<std::size_t>(frame.width) * frame.height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, frame.width, frame.height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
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
