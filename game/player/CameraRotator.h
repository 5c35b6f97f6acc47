#pragma once

#include "engine/core/Component.h"

namespace Tarnwick {

// Spins its object slowly about the vertical axis: its yaw falls by 10 degrees per second.
class CameraRotator : public engine::Component {
public:
    static constexpr float kDegreesPerSecond = -10.0f;

protected:
    void Update() override;
};

}  // namespace Tarnwick
