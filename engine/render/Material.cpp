/*
 * Stores colours and textures by property name. The main colour and main texture have fields of
 * their own, so the short accessors in the header and the named ones here reach the same value.
 * Other names live in small vectors, searched in order and extended when a new name is set.
 */
#include "engine/render/Material.h"

#include <algorithm>

#include "engine/render/Texture.h"

namespace engine {

namespace {

const std::string kColor = "_Color";
const std::string kMainTex = "_MainTex";

// Gives end() when the name is absent; the setters need this non-const form to overwrite the entry
// found.
template <class Value>
auto FindNamed(std::vector<std::pair<std::string, Value>>& list, const std::string& name) {
    return std::find_if(list.begin(), list.end(),
                        [&](const auto& entry) { return entry.first == name; });
}

template <class Value>
auto FindNamed(const std::vector<std::pair<std::string, Value>>& list, const std::string& name) {
    return std::find_if(list.begin(), list.end(),
                        [&](const auto& entry) { return entry.first == name; });
}

}  // namespace

std::shared_ptr<Material> Material::Lit(const Vec4& color) {
    auto material = std::make_shared<Material>(Shading::Lit);
    material->SetColor(color);
    return material;
}

std::shared_ptr<Material> Material::Unlit(const Vec4& color) {
    auto material = std::make_shared<Material>(Shading::Unlit);
    material->SetColor(color);
    return material;
}

std::shared_ptr<Material> Material::Background(const Vec4& topColor, const Vec4& bottomColor) {
    auto material = std::make_shared<Material>(Shading::Background);
    // These go into the named list, so the main colour of a background material stays white.
    material->SetColor("_TopColor", topColor);
    material->SetColor("_BottomColor", bottomColor);
    return material;
}

void Material::SetColor(const std::string& name, const Vec4& color) {
    if (name == kColor) {
        color_ = color;
        return;
    }
    if (auto it = FindNamed(colors_, name); it != colors_.end()) {
        it->second = color;
    } else {
        // Added only after the search fails, which keeps each name in the list once.
        colors_.emplace_back(name, color);
    }
}

Vec4 Material::GetColor(const std::string& name) const {
    if (name == kColor) {
        return color_;
    }
    auto it = FindNamed(colors_, name);
    return it != colors_.end() ? it->second : Vec4(1, 1, 1, 1);
}

bool Material::HasColor(const std::string& name) const {
    // True for the main colour even if it was never set, as its field always has a value.
    return name == kColor || FindNamed(colors_, name) != colors_.end();
}

void Material::SetTexture(const std::string& name, std::shared_ptr<Texture> texture) {
    if (name == kMainTex) {
        mainTexture_ = std::move(texture);
        return;
    }
    if (auto it = FindNamed(textures_, name); it != textures_.end()) {
        it->second = std::move(texture);
    } else {
        textures_.emplace_back(name, std::move(texture));
    }
}

const std::shared_ptr<Texture>& Material::GetTexture(const std::string& name) const {
    // The method returns a reference, so the null result needs an object that outlives the call.
    static const std::shared_ptr<Texture> kNone;
    if (name == kMainTex) {
        return mainTexture_;
    }
    auto it = FindNamed(textures_, name);
    // Both branches are const lvalues of one type, so no temporary is made. A reference into the
    // list holds only until SetTexture adds another name, which may move the entries.
    return it != textures_.end() ? it->second : kNone;
}

}  // namespace engine
