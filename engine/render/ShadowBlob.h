#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine {

// A soft dark disc on the ground under its object: the cheap shadow that keeps a moving object
// standing on the floor. It lies at `groundHeight` under the object and fades and shrinks as
// the object rises above it.
class ShadowBlob : public Component {
public:
    float radius = 0.5f;
    // Darkness at the centre, 0 to 1.
    float opacity = 0.3f;
    // The world height of the ground the blob lies on.
    float groundHeight = 0.0f;
    // Above this height over the ground the blob is gone.
    float fadeHeight = 4.0f;

    static const std::vector<ShadowBlob*>& All();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
