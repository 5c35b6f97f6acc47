#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// The scene's directional light, shining along its object's forward axis. Lit materials take a
// soft wrap-around share of it on top of the ambient colour, which keeps flat colours bright
// and reads the shape without hard dark sides. The first enabled light is used; without one
// the renderer lights the scene from above, front and right.
class Light : public Component {
public:
    // What the scene gets with no light of its own.
    static inline const Vec3 kDefaultColor{1.0f, 0.97f, 0.92f};
    static inline const Vec3 kDefaultAmbientColor{0.5f, 0.52f, 0.58f};
    static inline const Vec3 kDefaultDirection{-0.3f, -0.8f, 0.5f};

    Vec3 color = kDefaultColor;
    float intensity = 1.0f;
    // Added to every lit surface whatever way it faces.
    Vec3 ambientColor = kDefaultAmbientColor;

    static Light* Main();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
