/*
 * Turns each static query into a ConvexShape and hands it to the current physics world. Two
 * helpers carry the queries: one collects hits into a new list, the other fills the caller's
 * buffer and returns a count. Both look up the world on every call, so nothing is cached between
 * queries.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {

std::vector<Collider*> All(const ConvexShape& volume, uint32_t layerMask) {
    std::vector<Collider*> hits;
    if (PhysicsWorld* world = PhysicsWorld::Current()) {
        // The buffer is empty, so hits come back through the list and the returned count is not
        // needed.
        world->Overlap(volume, layerMask, {}, &hits);
    }
    return hits;
}

int Into(const ConvexShape& volume, uint32_t layerMask, std::span<Collider*> results) {
    PhysicsWorld* world = PhysicsWorld::Current();
    // Without a world the result is 0 and the buffer is left untouched, so callers must read no
    // further than the count.
    return world ? world->Overlap(volume, layerMask, results) : 0;
}

}  // namespace

std::vector<Collider*> Physics::OverlapBox(const Vec3& centre, const Vec3& halfExtents,
                                           const Quat& rotation, uint32_t layerMask) {
    // Half sizes lose their sign, so (-1, 2, 3) means the same box as (1, 2, 3). A negative one
    // would make Bounds() put min above max.
    return All(ConvexShape::Box(centre, rotation, glm::abs(halfExtents)), layerMask);
}

int Physics::OverlapBoxNonAlloc(const Vec3& centre, const Vec3& halfExtents,
                                std::span<Collider*> results, const Quat& rotation,
                                uint32_t layerMask) {
    return Into(ConvexShape::Box(centre, rotation, glm::abs(halfExtents)), layerMask, results);
}

std::vector<Collider*> Physics::OverlapSphere(const Vec3& centre, float radius,
                                              uint32_t layerMask) {
    return All(ConvexShape::Sphere(centre, radius), layerMask);
}

int Physics::OverlapSphereNonAlloc(const Vec3& centre, float radius, std::span<Collider*> results,
                                   uint32_t layerMask) {
    return Into(ConvexShape::Sphere(centre, radius), layerMask, results);
}

std::vector<Collider*> Physics::OverlapCapsule(const Vec3& pointA, const Vec3& pointB, float radius,
                                               uint32_t layerMask) {
    // Equal end points are allowed: the segment shrinks to a point and the volume is a ball.
    return All(ConvexShape::Capsule(pointA, pointB, radius), layerMask);
}

int Physics::OverlapCapsuleNonAlloc(const Vec3& pointA, const Vec3& pointB, float radius,
                                    std::span<Collider*> results, uint32_t layerMask) {
    return Into(ConvexShape::Capsule(pointA, pointB, radius), layerMask, results);
}

bool Physics::QueriesHitTriggers() {
    PhysicsWorld* world = PhysicsWorld::Current();
    // With no world this reports the default, true.
    return world ? world->QueriesHitTriggers() : true;
}

void Physics::SetQueriesHitTriggers(bool hit) {
    // The setting lives in the world, so a call made without one is dropped and not kept for a
    // world created later.
    if (PhysicsWorld* world = PhysicsWorld::Current()) {
        world->SetQueriesHitTriggers(hit);
    }
}

}  // namespace engine
