#include "engine/render/GlShaderSources.h"

namespace engine {

namespace {

// Soft light, worked out at the vertices: a wrapped diffuse term (half of the sphere facing
// away still gets some light) over a generous ambient, and a little extra on faces turned to
// the sky. A software renderer shades each pixel on the CPU, where the light per pixel cost a
// third of the level's frame; the game's meshes are flat faces and finely stepped curves, over
// which the light interpolated from the corners looks the same.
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
uniform vec4 uColor;
uniform float uLit;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec2 vUv;
out vec4 vShade;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec3 n = normalize(mat3(aNormal0, aNormal1, aNormal2) * aNormal);
    float wrap = clamp(dot(n, -uLightDirection) * 0.5 + 0.5, 0.0, 1.0);
    vec3 light = uAmbient + uLightColor * (0.55 * wrap * wrap) + vec3(0.05 * n.y);
    vec4 base = uColor * aColor * aVertexColor;
    vShade = vec4(base.rgb * mix(vec3(1.0), light, uLit), base.a);
    vUv = aUv;
    gl_Position = uViewProjection * (model * vec4(aPosition, 1.0));
}
)";

// The version line and the TEXTURED switch go before it.
const char* kMeshFragment = R"(
precision mediump float;
in vec2 vUv;
in vec4 vShade;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
#ifdef TEXTURED
    fragColor = vShade * texture(uTexture, vUv);
#else
    fragColor = vShade;
#endif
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
uniform float uDepth;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, uDepth, 1.0);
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

}  // namespace

GlShaderSource MeshShaderSource(bool textured) {
    return {
        textured ? "mesh-textured" : "mesh", kMeshVertex,
        std::string("#version 300 es\n") + (textured ? "#define TEXTURED\n" : "") + kMeshFragment};
}

GlShaderSource BackgroundShaderSource() {
    return {"background", kBackgroundVertex, kBackgroundFragment};
}

GlShaderSource GroundShaderSource() {
    return {"ground", kGroundVertex, kGroundFragment};
}

GlShaderSource OverlayShaderSource() {
    return {"overlay", kOverlayVertex, kOverlayFragment};
}

std::vector<GlShaderSource> AllShaderSources() {
    return {MeshShaderSource(false), MeshShaderSource(true), BackgroundShaderSource(),
            GroundShaderSource(), OverlayShaderSource()};
}

}  // namespace engine
