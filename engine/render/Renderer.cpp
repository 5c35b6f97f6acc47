#include "engine/render/Renderer.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <functional>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OverlaySource.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Screen.h"
#include "engine/render/ShadowBlob.h"
#include "engine/render/TrailRenderer.h"

namespace engine {

namespace {

Renderer* current = nullptr;

constexpr int kBlobSides = 16;

// Room made once for a busy frame, so that a frame with more on screen than any before it does
// not grow the lists in the middle of a level: a level frame of the game draws a few hundred
// instances in under 120 batches, and its ground layer holds a few thousand vertices.
constexpr std::size_t kReservedInstances = 2048;
constexpr std::size_t kReservedTransparentItems = 512;
constexpr std::size_t kReservedBatches = 256;
constexpr std::size_t kReservedGroundVertices = 4096;
constexpr std::size_t kReservedGroundIndices = 3 * kReservedGroundVertices;

// The rim of a shadow blob around its centre, at radius 1: worked out once, not per blob and
// frame.
struct BlobRim {
    BlobRim() {
        for (int i = 0; i < kBlobSides; ++i) {
            float angle = 2.0f * kPi * static_cast<float>(i) / kBlobSides;
            points[i] = Vec3(std::cos(angle), 0, std::sin(angle));
        }
    }
    Vec3 points[kBlobSides];
};

const BlobRim& Rim() {
    static const BlobRim rim;
    return rim;
}

InstanceData MakeInstance(const Mat4& model, const Vec4& color) {
    glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(model)));
    return {model, {normal[0], normal[1], normal[2]}, color};
}

}  // namespace

Renderer::Renderer(std::unique_ptr<RenderBackend> backend) : backend_(std::move(backend)) {
    assert(!current && "only one renderer runs at a time");
    current = this;
    frame_.instances.reserve(kReservedInstances);
    frame_.opaqueBatches.reserve(kReservedBatches);
    frame_.transparentBatches.reserve(kReservedBatches);
    frame_.groundVertices.reserve(kReservedGroundVertices);
    frame_.groundIndices.reserve(kReservedGroundIndices);
    gathered_.reserve(kReservedInstances);
    opaqueItems_.reserve(kReservedInstances);
    groups_.reserve(kReservedBatches);
    transparentItems_.reserve(kReservedTransparentItems);
}

Renderer::~Renderer() {
    current = nullptr;
}

Renderer* Renderer::Current() {
    return current;
}

void Renderer::Render() {
    BuildFrame();
    backend_->Draw(frame_);
}

void Renderer::EndFrame() {
    backend_->Present();
}

void Renderer::OnContextLost() {
    backend_->OnContextLost();
}

Image Renderer::CaptureScreen() {
    return backend_->ReadPixels(frame_);
}

void Renderer::BuildFrame() {
    frame_.width = Screen::Width();
    frame_.height = Screen::Height();
    frame_.instances.clear();
    frame_.opaqueBatches.clear();
    frame_.transparentBatches.clear();
    frame_.groundVertices.clear();
    frame_.groundIndices.clear();
    gathered_.clear();
    opaqueItems_.clear();
    transparentItems_.clear();
    SetUpView();
    if (frame_.hasCamera) {
        CollectMeshes();
        CollectParticles();
        CollectGround();
        BuildOpaqueBatches();
        BuildTransparentBatches();
    }
    BuildOverlay();
}

void Renderer::SetUpView() {
    Camera* camera = Camera::Main();
    frame_.hasCamera = camera != nullptr;
    frame_.topColor = frame_.bottomColor = camera ? camera->clearColor : Vec4(0, 0, 0, 1);
    if (!camera) {
        return;
    }
    if (const Material* background = camera->background.get()) {
        frame_.topColor = background->GetColor("_TopColor");
        frame_.bottomColor = background->GetColor("_BottomColor");
    }
    frame_.viewProjection = camera->ViewProjectionMatrix();
    cameraPosition_ = camera->transform().Position();
    cameraForward_ = camera->transform().Forward();

    // The frustum's planes from the rows of the clip matrix (Gribb and Hartmann).
    Mat4 m = glm::transpose(frame_.viewProjection);
    frustum_[0] = m[3] + m[0];
    frustum_[1] = m[3] - m[0];
    frustum_[2] = m[3] + m[1];
    frustum_[3] = m[3] - m[1];
    frustum_[4] = m[3] + m[2];
    frustum_[5] = m[3] - m[2];

    if (Light* light = Light::Main()) {
        frame_.lightDirection = light->transform().Forward();
        frame_.lightColor = light->color * light->intensity;
        frame_.ambientColor = light->ambientColor;
    } else {
        frame_.lightDirection = glm::normalize(Light::kDefaultDirection);
        frame_.lightColor = Light::kDefaultColor;
        frame_.ambientColor = Light::kDefaultAmbientColor;
    }
}

bool Renderer::Visible(const Vec3& min, const Vec3& max) const {
    for (const Vec4& plane : frustum_) {
        Vec3 farthest{plane.x >= 0 ? max.x : min.x, plane.y >= 0 ? max.y : min.y,
                      plane.z >= 0 ? max.z : min.z};
        if (glm::dot(Vec3(plane), farthest) + plane.w < 0.0f) {
            return false;
        }
    }
    return true;
}

// An object scaled to nothing along some axis (a body burnt down to zero) has no volume left to
// show and no normals to light it with; it is left out.
void Renderer::Add(const Mesh* mesh, const Material* material, const Mat4& model,
                   const Vec4& color) {
    if (std::abs(glm::determinant(glm::mat3(model))) < 1e-12f) {
        return;
    }
    Vec3 position{model[3]};
    float depth = glm::dot(position - cameraPosition_, cameraForward_);
    auto& items = material->Transparent() ? transparentItems_ : opaqueItems_;
    items.push_back({mesh, material, depth, static_cast<uint32_t>(gathered_.size())});
    gathered_.push_back(MakeInstance(model, color));
}

void Renderer::CollectMeshes() {
    for (MeshRenderer* renderer : MeshRenderer::All()) {
        const Mesh* mesh = renderer->mesh.get();
        const Material* material = renderer->material.get();
        if (!mesh || !material || mesh->Indices().empty() ||
            material->GetShading() == Material::Shading::Background) {
            continue;
        }
        const Mat4& model = renderer->transform().LocalToWorld();
        Bounds bounds = mesh->LocalBounds().Transformed(model);
        if (!Visible(bounds.min, bounds.max)) {
            continue;
        }
        if (mesh->HasFarDetail()) {
            // The depth of the box's nearest corner along the view.
            float nearest = glm::dot(bounds.Center() - cameraPosition_, cameraForward_) -
                            glm::dot(bounds.Extents(), glm::abs(cameraForward_));
            mesh = &mesh->DetailAt(nearest);
        }
        Add(mesh, material, model, {1, 1, 1, 1});
    }
}

void Renderer::CollectParticles() {
    for (ParticleSystem* system : ParticleSystem::All()) {
        const Mesh* shape = system->DrawnShape().get();
        const Material* material = system->DrawnMaterial().get();
        for (const ParticleSystem::Particle& particle : system->Particles()) {
            float size = system->SizeOf(particle);
            if (size <= 0.0f) {
                continue;
            }
            Mat4 model =
                glm::translate(Mat4(1.0f), particle.position) *
                glm::mat4_cast(AngleAxis(particle.spinSpeed * particle.age, particle.spinAxis)) *
                glm::scale(Mat4(1.0f), Vec3(size));
            Add(shape, material, model, system->ColorOf(particle));
        }
    }
}

// Shadows first, so the lines drawn on the floor and the shadows over them blend in order.
void Renderer::CollectGround() {
    const BlobRim& rim = Rim();
    for (ShadowBlob* blob : ShadowBlob::All()) {
        Vec3 position = blob->transform().Position();
        float height = position.y - blob->groundHeight;
        float fade = 1.0f - Clamp01(height / std::max(blob->fadeHeight, 1e-3f));
        if (fade <= 0.0f || blob->radius <= 0.0f) {
            continue;
        }
        float radius = blob->radius * (0.6f + 0.4f * fade);
        Vec3 center{position.x, blob->groundHeight + 0.02f, position.z};
        auto first = static_cast<uint32_t>(frame_.groundVertices.size());
        frame_.groundVertices.push_back(
            {center, DrawList2D::PackColor({0, 0, 0, blob->opacity * fade})});
        for (const Vec3& point : rim.points) {
            frame_.groundVertices.push_back({center + point * radius, 0u});
        }
        for (uint32_t i = 0; i < kBlobSides; ++i) {
            frame_.groundIndices.insert(frame_.groundIndices.end(),
                                        {first, first + 1 + i, first + 1 + (i + 1) % kBlobSides});
        }
    }
    for (TrailRenderer* trail : TrailRenderer::All()) {
        trail->AppendRibbon(frame_.groundVertices, frame_.groundIndices);
    }
}

// Opaque items are grouped by mesh and material, each group's instances nearest first, and the
// groups are drawn in the order of their nearest instance: what lies in front is drawn first,
// so a GPU's early depth test rejects the pixels it hides before they are shaded (llvmpipe,
// with the meshes' one-colour fragment shader, measured no faster). The order of draws does
// not change what shows; the number of draws stays one per mesh and material.
void Renderer::BuildOpaqueBatches() {
    std::sort(opaqueItems_.begin(), opaqueItems_.end(), [](const Item& a, const Item& b) {
        if (a.material != b.material) {
            return std::less<>()(a.material, b.material);
        }
        if (a.mesh != b.mesh) {
            return std::less<>()(a.mesh, b.mesh);
        }
        return a.depth != b.depth ? a.depth < b.depth : a.instance < b.instance;
    });
    groups_.clear();
    for (uint32_t i = 0; i < opaqueItems_.size(); ++i) {
        const Item& item = opaqueItems_[i];
        if (groups_.empty() || opaqueItems_[groups_.back().firstItem].mesh != item.mesh ||
            opaqueItems_[groups_.back().firstItem].material != item.material) {
            groups_.push_back({i, 0});
        }
        ++groups_.back().itemCount;
    }
    // Ties go by the nearest instance's place in the scene, not by addresses, so every run
    // draws in the same order (it matters only where two surfaces share a depth).
    std::sort(groups_.begin(), groups_.end(), [this](const Group& a, const Group& b) {
        const Item& nearestOfA = opaqueItems_[a.firstItem];
        const Item& nearestOfB = opaqueItems_[b.firstItem];
        return nearestOfA.depth != nearestOfB.depth ? nearestOfA.depth < nearestOfB.depth
                                                    : nearestOfA.instance < nearestOfB.instance;
    });
    for (const Group& group : groups_) {
        for (uint32_t i = group.firstItem; i < group.firstItem + group.itemCount; ++i) {
            AppendToBatches(opaqueItems_[i], frame_.opaqueBatches);
        }
    }
}

// Transparent items are drawn farthest first, and only neighbours in that order that share a
// mesh and material go together.
void Renderer::BuildTransparentBatches() {
    std::sort(transparentItems_.begin(), transparentItems_.end(),
              [](const Item& a, const Item& b) { return a.depth > b.depth; });
    for (const Item& item : transparentItems_) {
        AppendToBatches(item, frame_.transparentBatches);
    }
}

// The item's instance goes to the frame, in the last batch if that draws the same mesh and
// material, else in a new one.
void Renderer::AppendToBatches(const Item& item, std::vector<MeshBatch>& batches) {
    if (batches.empty() || batches.back().mesh != item.mesh ||
        batches.back().material != item.material) {
        batches.push_back(
            {item.mesh, item.material, static_cast<uint32_t>(frame_.instances.size()), 0});
    }
    frame_.instances.push_back(gathered_[item.instance]);
    ++batches.back().instanceCount;
}

void Renderer::BuildOverlay() {
    overlay_.Clear();
    // A source may add or remove sources while it builds; walk a copy.
    sources_ = OverlaySources();
    for (OverlaySource* source : sources_) {
        source->BuildOverlay(overlay_);
    }
    frame_.overlay = &overlay_;
}

}  // namespace engine
