#pragma once

#include <string>
#include <vector>

namespace engine {

// One GL program's GLSL ES 3.00 sources, exactly as the GL backend hands them to the compiler.
struct GlShaderSource {
    // A short name for the program, also the file name scripts/check-shaders gives each stage
    // (NAME.vert, NAME.frag).
    std::string name;
    std::string vertex;
    std::string fragment;
};

// The mesh program, with or without its texture: a texture fetch per pixel is a real cost on a
// software renderer, so the untextured variant leaves it out.
GlShaderSource MeshShaderSource(bool textured);
// The sky gradient behind everything, drawn as one full-screen triangle.
GlShaderSource BackgroundShaderSource();
// The ground layer (shadow blobs, trails): coloured vertices in world space.
GlShaderSource GroundShaderSource();
// The 2D overlay (UI, text): textured, coloured vertices in screen pixels.
GlShaderSource OverlayShaderSource();

// Every program above, for the shader check (tools/shaderdump).
std::vector<GlShaderSource> AllShaderSources();

}  // namespace engine
