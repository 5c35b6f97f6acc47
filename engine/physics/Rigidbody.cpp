/*
 * Holds a body's settings and passes changes on to its Bullet body while it is in a world.
 * Enabling joins the current world; disabling or destroying leaves the world it joined, whichever
 * is current by then. While bullet_ is set, velocities are read from Bullet, otherwise from the
 * stored copies.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include "engine/physics/BulletBridge.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {

btVector3 ToBullet(const Vec3& v) {
    return {v.x, v.y, v.z};
}
Vec3 FromBullet(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

}  // namespace

// A pooled piece is made before the level and first enters the world in the middle of it: the
// list of its colliders has its room from the start.
Rigidbody::Rigidbody() {
    colliders_.reserve(4);
}

// RemoveBody clears world_, so a body that OnDisable already took out is not removed twice.
Rigidbody::~Rigidbody() {
    if (world_) {
        world_->RemoveBody(*this);
    }
}

void Rigidbody::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) {
        world->AddBody(*this);
    }
}

void Rigidbody::OnDisable() {
    if (world_) {
        world_->RemoveBody(*this);
    }
}

void Rigidbody::SetMass(float mass) {
    mass_ = mass;
    if (world_) {
        world_->bullet_->RebuildBody(*this);
    }
}

void Rigidbody::SetKinematic(bool kinematic) {
    if (kinematic == kinematic_) {
        return;
    }
    kinematic_ = kinematic;
    if (world_) {
        world_->bullet_->RebuildBody(*this);
    } else {
        // With no world there is no Bullet body to rebuild, so the stored velocities are cleared
        // here.
        velocity_ = kVec3Zero;
        angularVelocity_ = kVec3Zero;
    }
}

void Rigidbody::SetUseGravity(bool useGravity) {
    useGravity_ = useGravity;
    if (world_) {
        world_->bullet_->RebuildBody(*this);
    }
}

// Out of a world the force is dropped, not kept for later.
void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
    if (!bullet_ || kinematic_) {
        return;
    }
    btRigidBody& body = *bullet_->body;
    // A sleeping body is not simulated, so it is woken before the force is applied.
    body.activate(true);
    if (mode == ForceMode::Impulse) {
        body.applyCentralImpulse(ToBullet(force));
    } else {
        body.applyCentralForce(ToBullet(force));
    }
}

void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
    if (!bullet_ || kinematic_) {
        return;
    }
    btRigidBody& body = *bullet_->body;
    body.activate(true);
    if (mode == ForceMode::Impulse) {
        body.applyTorqueImpulse(ToBullet(torque));
    } else {
        body.applyTorque(ToBullet(torque));
    }
    // An impulse changes the spin at once and may pass the cap; a plain torque only adds up until
    // the next step.
    CapSpin();
}

void Rigidbody::SetMaxAngularVelocity(float radiansPerSecond) {
    // A negative cap becomes 0, which stops the spin.
    maxAngularVelocity_ = std::max(radiansPerSecond, 0.0f);
    CapSpin();
}

// Scales the spin and keeps its axis: 14 under a cap of 7 is multiplied by 0.5. As the cap is not
// negative, a spin of 0 never reaches the division.
void Rigidbody::CapSpin() {
    if (!bullet_) {
        return;
    }
    btRigidBody& body = *bullet_->body;
    btScalar spin = body.getAngularVelocity().length();
    if (spin > maxAngularVelocity_) {
        body.setAngularVelocity(body.getAngularVelocity() * (maxAngularVelocity_ / spin));
    }
}

Vec3 Rigidbody::Velocity() const {
    return bullet_ ? FromBullet(bullet_->body->getLinearVelocity()) : velocity_;
}

// On a kinematic body only the stored copy changes.
void Rigidbody::SetVelocity(const Vec3& velocity) {
    velocity_ = velocity;
    if (bullet_ && !kinematic_) {
        bullet_->body->setLinearVelocity(ToBullet(velocity));
        bullet_->body->activate(true);
    }
}

Vec3 Rigidbody::AngularVelocity() const {
    return bullet_ ? FromBullet(bullet_->body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vec3& angularVelocity) {
    angularVelocity_ = angularVelocity;
    if (bullet_ && !kinematic_) {
        bullet_->body->setAngularVelocity(ToBullet(angularVelocity));
        bullet_->body->activate(true);
        CapSpin();
    }
}

}  // namespace engine
