#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/FrameTask.h"

namespace engine {
class Material;
class Transform;
}  // namespace engine

namespace Tarnwick {

// The manager of the "Home" scene: makes sure a saved level exists, shows the home view, and
// dresses the pencil on display in the selected skin and keeps it spinning.
class HomeManager : public engine::Component {
public:
    // Set by the scene.
    engine::Transform* characterTrans = nullptr;
    std::shared_ptr<engine::Material> pencilBodyMaterial;

    static constexpr float kSpinDegreesPerSecond = 300.0f;

protected:
    void Awake() override;
    void Start() override;

private:
    engine::FrameTask CRDrawing();
};

}  // namespace Tarnwick
