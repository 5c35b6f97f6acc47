#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A capsule around Center(): a cylinder with half-balls on its ends, along one local axis.
// Height is the full length, end caps included; a height under twice the radius gives a ball.
class CapsuleCollider : public Collider {
public:
    enum class Direction { X = 0, Y = 1, Z = 2 };

    float Radius() const { return radius_; }
    void SetRadius(float radius);
    float Height() const { return height_; }
    void SetHeight(float height);
    Direction GetDirection() const { return direction_; }
    void SetDirection(Direction direction);

protected:
    ConvexShape BuildWorldShape(const Transform& placement, const Vec3& centre) override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    Direction direction_ = Direction::Y;
};

}  // namespace engine
