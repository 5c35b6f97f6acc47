#pragma once

#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/Image.h"
#include "engine/render/RenderFrame.h"

namespace engine {

class Material;
class Mesh;
class OverlaySource;
class RenderBackend;

// Draws the scene each frame through a backend: the main camera's background, the enabled
// mesh renderers (culled to the view, batched by mesh and material, nearest first), particles, the
// ground layer of shadow blobs and trails, then the 2D overlay that every OverlaySource fills.
//
// Add it to the engine as a system. While one exists, `Renderer::Current()` reaches it (the
// screen capture of the share service needs it).
class Renderer : public EngineSystem {
public:
    explicit Renderer(std::unique_ptr<RenderBackend> backend);
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The renderer of the running program, or null (plain headless tests).
    static Renderer* Current();

    RenderBackend& Backend() { return *backend_; }

    // The window's GL context was lost (a phone took it while the app was away, or the window
    // remade it): every GPU object is made again, from the meshes and textures, in the context
    // current when the next frame is drawn. The window calls it; see
    // DesktopWindow::RecreateContext.
    void OnContextLost();

    void Render() override;
    void EndFrame() override;

    // The frame drawn in this frame's Render phase as an RGB image of the screen's size. Call
    // it after drawing and before presenting: from a task waiting for the end of the frame.
    Image CaptureScreen();

    // The last frame built: what was drawn, and its draw calls.
    const RenderFrame& LastFrame() const { return frame_; }
    int DrawCallsLastFrame() const { return frame_.DrawCalls(); }

private:
    // What the batches are sorted by; the instance itself stays in gathered_, so sorting moves
    // small items rather than whole instances.
    struct Item {
        const Mesh* mesh;
        const Material* material;
        float depth;
        uint32_t instance;
    };

    // The opaque items of one mesh and material, a run of opaqueItems_ sorted nearest first (so
    // its first item is its nearest).
    struct Group {
        uint32_t firstItem;
        uint32_t itemCount;
    };

    void BuildFrame();
    void SetUpView();
    void CollectMeshes();
    void CollectParticles();
    void CollectGround();
    void BuildOpaqueBatches();
    void BuildTransparentBatches();
    void AppendToBatches(const Item& item, std::vector<MeshBatch>& batches);
    void BuildOverlay();
    bool Visible(const Vec3& min, const Vec3& max) const;
    void Add(const Mesh* mesh, const Material* material, const Mat4& model, const Vec4& color);

    std::unique_ptr<RenderBackend> backend_;
    RenderFrame frame_;
    DrawList2D overlay_;
    Vec4 frustum_[6];
    Vec3 cameraPosition_{0, 0, 0};
    Vec3 cameraForward_{0, 0, 1};
    std::vector<InstanceData> gathered_;
    std::vector<Item> opaqueItems_;
    std::vector<Item> transparentItems_;
    std::vector<Group> groups_;
    std::vector<OverlaySource*> sources_;
};

}  // namespace engine
