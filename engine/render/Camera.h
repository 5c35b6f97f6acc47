#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Ray.h"

namespace engine {

class Material;

// A perspective view from its object's place, looking along the object's forward axis with its
// up axis up, onto the whole screen (Screen::Width x Screen::Height pixels).
class Camera final : public Component {
public:
    // The vertical field of view in degrees.
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    // Fills the screen behind the scene: a background material ("_TopColor" / "_BottomColor"),
    // or, when null, `clearColor`.
    std::shared_ptr<Material> background;
    Vec4 clearColor{0.19f, 0.3f, 0.47f, 1.0f};

    // The first enabled camera, or null when there is none.
    static Camera* Main();
    static const std::vector<Camera*>& All();

    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix() const;
    // Projection times view: world space to clip space.
    Mat4 ViewProjectionMatrix() const;

    // Where a world point shows: x and y in screen pixels (origin bottom-left, y up), z its depth
    // in world units in front of the camera (negative behind it).
    Vec3 WorldToScreenPoint(const Vec3& worldPoint) const;
    // The ray from the camera through a screen point (pixels, origin bottom-left).
    Ray ScreenPointToRay(const Vec2& screenPoint) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // The last view-projection and what it was made from. World labels ask for it many times a
    // frame (each label's place and depth) while the camera moves once; it is made again only
    // when the camera's place, turn or lens changed.
    struct ViewProjectionCache {
        bool valid = false;
        Vec3 position{0, 0, 0};
        Quat rotation{1, 0, 0, 0};
        Vec4 lens{0, 0, 0, 0};  // field of view, aspect, near and far planes
        Mat4 viewProjection{1.0f};
    };
    mutable ViewProjectionCache cache_;
};

}  // namespace engine
