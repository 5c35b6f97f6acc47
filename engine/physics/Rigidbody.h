#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Collider;
class PhysicsWorld;
struct BulletBody;

// A body moved by the physics world's fixed step. Dynamic bodies are driven by gravity,
// impulses and contacts, and write their placement to the object in world space (a parent that
// moves does not drag them along); kinematic bodies follow their object and push dynamic ones.
// Its shape is made of the colliders on the same object; it rotates about the object's origin.
class Rigidbody final : public Component {
public:
    // Force: applied over the next fixed step (newtons). Impulse: changes the velocity at once
    // (newton-seconds, so a mass of 2 moves half as fast).
    enum class ForceMode { Force, Impulse };

    Rigidbody();
    ~Rigidbody() override;

    float Mass() const { return mass_; }
    void SetMass(float mass);
    bool IsKinematic() const { return kinematic_; }
    void SetKinematic(bool kinematic);
    bool UseGravity() const { return useGravity_; }
    void SetUseGravity(bool useGravity);

    // Forces and torques are in world axes; a kinematic body ignores them.
    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);

    // The spin is capped at this many radians per second (default 7).
    float MaxAngularVelocity() const { return maxAngularVelocity_; }
    void SetMaxAngularVelocity(float radiansPerSecond);

    // World-space velocity (units per second) and angular velocity (radians per second).
    Vec3 Velocity() const;
    void SetVelocity(const Vec3& velocity);
    Vec3 AngularVelocity() const;
    void SetAngularVelocity(const Vec3& angularVelocity);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    void CapSpin();

    friend class BulletBridge;

    float mass_ = 1.0f;
    bool kinematic_ = false;
    bool useGravity_ = true;
    float maxAngularVelocity_ = 7.0f;
    // Kept while the body is out of the world.
    Vec3 velocity_{0.0f};
    Vec3 angularVelocity_{0.0f};

    PhysicsWorld* world_ = nullptr;
    std::size_t worldIndex_ = 0;
    BulletBody* bullet_ = nullptr;  // owned by the world's Bullet side while in the world
    std::vector<Collider*> colliders_;
    bool shapeStale_ = true;
    // The object's local placement when the body last took or wrote it: a different one
    // means the game moved the object by hand (a moving parent leaves it alone).
    Vec3 placedPosition_{0.0f};
    Quat placedRotation_{1, 0, 0, 0};
};

}  // namespace engine
