#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Texture;

// How a surface is drawn, with named colour and texture properties:
//
//   "_Color"        the surface colour, multiplied with the texture (white by default); an alpha
//                   below 1 on a transparent material lets the scene show through
//   "_MainTex"      the surface texture (none: plain colour)
//   "_TopColor"     background materials: the colour at the top of the screen
//   "_BottomColor"  background materials: the colour at the bottom
//
// Renderers share materials: a change shows on every renderer that uses the material, and
// renderers that share one material and one mesh are drawn together in one call.
class Material {
public:
    enum class Shading {
        Lit,         // soft light from the scene's light, plus ambient
        Unlit,       // the colour as it is
        Background,  // a vertical gradient from "_BottomColor" to "_TopColor" behind everything
    };

    explicit Material(Shading shading = Shading::Lit) : shading_(shading) {}

    static std::shared_ptr<Material> Lit(const Vec4& color);
    static std::shared_ptr<Material> Unlit(const Vec4& color);
    static std::shared_ptr<Material> Background(const Vec4& topColor, const Vec4& bottomColor);

    Shading GetShading() const { return shading_; }

    // Colour properties read as white until set.
    void SetColor(const std::string& name, const Vec4& color);
    Vec4 GetColor(const std::string& name) const;
    bool HasColor(const std::string& name) const;
    // The main colour ("_Color"), the one most materials use.
    Vec4 Color() const { return color_; }
    void SetColor(const Vec4& color) { color_ = color; }

    // Texture properties read as null until set.
    void SetTexture(const std::string& name, std::shared_ptr<Texture> texture);
    const std::shared_ptr<Texture>& GetTexture(const std::string& name) const;
    // The main texture ("_MainTex").
    const std::shared_ptr<Texture>& MainTexture() const { return mainTexture_; }
    void SetMainTexture(std::shared_ptr<Texture> texture) { mainTexture_ = std::move(texture); }

    // Drawn after the opaque scene, blended by "_Color"'s alpha, farthest first.
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool transparent) { transparent_ = transparent; }

private:
    Shading shading_;
    Vec4 color_{1, 1, 1, 1};
    std::shared_ptr<Texture> mainTexture_;
    std::vector<std::pair<std::string, Vec4>> colors_;
    std::vector<std::pair<std::string, std::shared_ptr<Texture>>> textures_;
    bool transparent_ = false;
};

}  // namespace engine
