/*
 * Ties a collider's place in the physics world to its component's life: enabling adds it,
 * disabling or destruction removes it, and changes while it is in a world are passed on through
 * world_. Rebuild refreshes the cached volume and its bounds together.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BulletBridge.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Collider::~Collider() {
    if (world_) {
        world_->RemoveCollider(*this);
    }
    delete bullet_;
}

void Collider::SetCenter(const Vec3& center) {
    center_ = center;
    ShapeChanged();
}

void Collider::SetTrigger(bool trigger) {
    if (trigger != isTrigger_) {
        isTrigger_ = trigger;
        ShapeChanged();
        if (world_) {
            world_->RefreshEntry(*this);
        }
    }
}

void Collider::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) {
        world->AddCollider(*this);
    }
}

void Collider::OnDisable() {
    if (world_) {
        world_->RemoveCollider(*this);
    }
}

void Collider::ShapeChanged() {
    // Counted outside a world too, so a size set while disabled still shows as a change later.
    ++sizeVersion_;
    if (world_) {
        world_->ShapeChanged(*this);
    }
}

bool Collider::Sync() {
    return world_->Sync(*this);
}

void Collider::Rebuild(const Transform& placement, const Mat4& localToWorld) {
    Vec3 scale = placement.LossyScale();
    // A new scale resizes the volume, while a move or turn alone leaves sizeVersion_ as it was.
    if (scale != seenScale_) {
        seenScale_ = scale;
        ++sizeVersion_;
    }
    shape_ = BuildWorldShape(placement, Vec3(localToWorld * Vec4(center_, 1.0f)));
    bounds_ = shape_.Bounds();
}

void Collider::TransformMoved(const Transform& /*transform*/) {
    world_->ColliderMoved(*this);
}

}  // namespace engine
