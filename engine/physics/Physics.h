#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider;

// The overlap queries over the current physics world (PhysicsWorld::Current()), for game code:
//
//   Collider* hits[16];
//   int count = Physics::OverlapSphereNonAlloc(centre, 1.0f, hits, 1u << targetLayer);
//
// A query finds the colliders on the layers of `layerMask` (bit n for layer n) that share at
// least one point with the volume, touching included, as their objects stand at the moment of
// the call. Trigger colliders count while QueriesHitTriggers is on (the default). The NonAlloc
// forms fill the caller's buffer up to its size, return how many they wrote and allocate
// nothing; the others return every hit in a new list. Without a current world nothing is found.
class Physics {
public:
    static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

    // A box with these half sizes along its own axes, turned by `rotation`.
    static std::vector<Collider*> OverlapBox(const Vec3& centre, const Vec3& halfExtents,
                                             const Quat& rotation = kQuatIdentity,
                                             uint32_t layerMask = kAllLayers);
    static int OverlapBoxNonAlloc(const Vec3& centre, const Vec3& halfExtents,
                                  std::span<Collider*> results,
                                  const Quat& rotation = kQuatIdentity,
                                  uint32_t layerMask = kAllLayers);

    static std::vector<Collider*> OverlapSphere(const Vec3& centre, float radius,
                                                uint32_t layerMask = kAllLayers);
    static int OverlapSphereNonAlloc(const Vec3& centre, float radius, std::span<Collider*> results,
                                     uint32_t layerMask = kAllLayers);

    // The capsule around the segment from pointA to pointB (the centres of its end balls).
    static std::vector<Collider*> OverlapCapsule(const Vec3& pointA, const Vec3& pointB,
                                                 float radius, uint32_t layerMask = kAllLayers);
    static int OverlapCapsuleNonAlloc(const Vec3& pointA, const Vec3& pointB, float radius,
                                      std::span<Collider*> results,
                                      uint32_t layerMask = kAllLayers);

    // The current world's setting: whether queries find trigger colliders (on by default).
    static bool QueriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
};

}  // namespace engine
