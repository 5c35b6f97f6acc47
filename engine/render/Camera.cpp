/*
 * Keeps the enabled cameras in one list and converts between world space and screen pixels.
 * Enabling a camera adds it to the list and disabling removes it, which is what Main and All read.
 * Both screen conversions go through ViewProjectionMatrix, so they agree with each other and share
 * its cached matrix.
 */
#include "engine/render/Camera.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

#include "engine/core/Transform.h"
#include "engine/render/EnabledList.h"
#include "engine/render/Screen.h"

namespace engine {

namespace {

EnabledList<Camera>& Registry() {
    static EnabledList<Camera> list;
    return list;
}

float Aspect() {
    // A screen without height would divide by zero, so it counts as square.
    return Screen::Height() > 0 ? static_cast<float>(Screen::Width()) / Screen::Height() : 1.0f;
}

}  // namespace

Camera* Camera::Main() {
    const auto& cameras = Registry().Items();
    return cameras.empty() ? nullptr : cameras.front();
}

const std::vector<Camera*>& Camera::All() {
    return Registry().Items();
}

// The world is left-handed (+z into the screen), like GL's clip space, so the left-handed
// builders keep +x on the right of the screen.
Mat4 Camera::ViewMatrix() const {
    Vec3 eye = transform().Position();
    return glm::lookAtLH(eye, eye + transform().Forward(), transform().Up());
}

Mat4 Camera::ProjectionMatrix() const {
    return glm::perspectiveLH_NO(fieldOfView * kDeg2Rad, Aspect(), nearClipPlane, farClipPlane);
}

Mat4 Camera::ViewProjectionMatrix() const {
    const Vec3 position = transform().Position();
    const Quat rotation = transform().Rotation();
    const Vec4 lens{fieldOfView, Aspect(), nearClipPlane, farClipPlane};
    // The comparison is exact, so even the smallest move rebuilds the matrix. The aspect is part
    // of the lens, so a change of the screen's shape does too.
    if (!cache_.valid || cache_.position != position || cache_.rotation != rotation ||
        cache_.lens != lens) {
        cache_ = {true, position, rotation, lens, ProjectionMatrix() * ViewMatrix()};
    }
    return cache_.viewProjection;
}

Vec3 Camera::WorldToScreenPoint(const Vec3& worldPoint) const {
    Vec4 clip = ViewProjectionMatrix() * Vec4(worldPoint, 1.0f);
    float depth = glm::dot(worldPoint - transform().Position(), transform().Forward());
    // A point on the camera plane has no screen position; keep it finite.
    float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    Vec2 ndc = Vec2(clip) / w;
    // Maps -1..1 to pixels: on a screen 800 wide, ndc.x 0.5 becomes 0.75 * 800 = 600.
    return {(ndc.x * 0.5f + 0.5f) * Screen::Width(), (ndc.y * 0.5f + 0.5f) * Screen::Height(),
            depth};
}

Ray Camera::ScreenPointToRay(const Vec2& screenPoint) const {
    Vec2 ndc{screenPoint.x / Screen::Width() * 2.0f - 1.0f,
             screenPoint.y / Screen::Height() * 2.0f - 1.0f};
    Mat4 inverse = glm::inverse(ViewProjectionMatrix());
    // Depth runs from -1 at the near plane to 1 at the far plane, as the _NO projection has it.
    // Both points need the divide by w to return to world space, and the ray starts on the near
    // plane, not at the eye.
    Vec4 nearPoint = inverse * Vec4(ndc, -1.0f, 1.0f);
    Vec4 farPoint = inverse * Vec4(ndc, 1.0f, 1.0f);
    Vec3 from = Vec3(nearPoint) / nearPoint.w;
    Vec3 to = Vec3(farPoint) / farPoint.w;
    return {from, glm::normalize(to - from)};
}

void Camera::OnEnable() {
    Registry().Add(this);
}

void Camera::OnDisable() {
    Registry().Remove(this);
}

}  // namespace engine
