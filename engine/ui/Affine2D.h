#pragma once

#include <cmath>

#include "engine/core/Math.h"

namespace engine {

// A 2D affine map: p' = origin + axisX * p.x + axisY * p.y. UI elements use it to go from their
// own rectangle's space to screen pixels (translation, rotation about z and scale).
struct Affine2D {
    Vec2 axisX{1, 0};
    Vec2 axisY{0, 1};
    Vec2 origin{0, 0};

    static Affine2D Translation(const Vec2& offset) { return {{1, 0}, {0, 1}, offset}; }
    static Affine2D Scale(const Vec2& scale) { return {{scale.x, 0}, {0, scale.y}, {0, 0}}; }
    // Counter-clockwise on screen (x right, y up) for positive degrees.
    static Affine2D Rotation(float degrees) {
        float c = std::cos(degrees * kDeg2Rad);
        float s = std::sin(degrees * kDeg2Rad);
        return {{c, s}, {-s, c}, {0, 0}};
    }

    Vec2 Apply(const Vec2& p) const { return origin + axisX * p.x + axisY * p.y; }
    Vec2 ApplyVector(const Vec2& v) const { return axisX * v.x + axisY * v.y; }

    float Determinant() const { return axisX.x * axisY.y - axisY.x * axisX.y; }

    // The map that undoes this one; only meaningful when the determinant is not near zero.
    Affine2D Inverse() const {
        float det = Determinant();
        Vec2 inverseX{axisY.y / det, -axisX.y / det};
        Vec2 inverseY{-axisY.x / det, axisX.x / det};
        Vec2 inverseOrigin = -(inverseX * origin.x + inverseY * origin.y);
        return {inverseX, inverseY, inverseOrigin};
    }

    // This map applied after `inner`.
    Affine2D operator*(const Affine2D& inner) const {
        return {ApplyVector(inner.axisX), ApplyVector(inner.axisY), Apply(inner.origin)};
    }
};

}  // namespace engine
