#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TransformWatcher.h"
#include "engine/physics/ConvexShape.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;
class Transform;
struct BulletProxy;

// Base of the colliders: a convex volume on a game object, on the object's layer, seen by the
// overlap queries of the current physics world (see PhysicsWorld) exactly while the collider
// is enabled and its object active in the hierarchy. All sizes are in the object's local space
// and scale with its lossy scale. Queries see the object's placement at the moment they run;
// its layer as it was when the collider was enabled or at the start of the frame, whichever
// came later (set layers before enabling, as templates do).
class Collider : public Component, private TransformWatcher {
public:
    ~Collider() override;

    // The shape's centre, offset from the object's origin in its local space.
    const Vec3& Center() const { return center_; }
    void SetCenter(const Vec3& center);

    // Triggers are found by queries while the world's QueriesHitTriggers setting is on, and
    // never push rigid bodies.
    bool IsTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger);

    // The rigid body that moves this collider (one on the same object), or nullptr.
    Rigidbody* AttachedRigidbody() const { return body_; }

protected:
    Collider() = default;

    void OnEnable() override;
    void OnDisable() override;

    // Subclasses call this when one of their size fields changed.
    void ShapeChanged();
    // The volume in world space. `centre` is Center() in world space; scale is the object's
    // lossy scale.
    virtual ConvexShape BuildWorldShape(const Transform& placement, const Vec3& centre) = 0;

private:
    friend class PhysicsWorld;
    friend class BulletBridge;

    // Brings the world volume in line with the object; true when it changed. Only while in
    // a world, which keeps what the object's placement was when last seen.
    bool Sync();
    // Remakes the world volume for this placement.
    void Rebuild(const Transform& placement, const Mat4& localToWorld);
    // Watched while in a world: the world re-reads the placement before its next query.
    void TransformMoved(const Transform& transform) override;

    Vec3 center_{0.0f};
    bool isTrigger_ = false;

    PhysicsWorld* world_ = nullptr;
    int worldLayer_ = 0;          // the list of the world holding this collider's entry
    std::size_t worldIndex_ = 0;  // and its place there
    Rigidbody* body_ = nullptr;
    BulletProxy* bullet_ = nullptr;  // made by the world's Bullet side, kept until destroyed
    bool bulletStale_ = true;
    bool moveQueued_ = false;  // in the world's list of colliders to re-read
    uint32_t queryStamp_ = 0;

    Vec3 seenScale_{0.0f};
    uint32_t sizeVersion_ = 0;  // moves on when the volume changes size, not just place
    ConvexShape shape_;
    Aabb bounds_;
};

}  // namespace engine
