#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/physics/BroadPhaseGrid.h"
#include "engine/physics/ConvexShape.h"

namespace engine {

class BulletBridge;
class Collider;
class Rigidbody;
class Transform;
struct OverlapSink;

// The physics world: the colliders and rigid bodies of the running scenes, the overlap queries
// over them and the fixed-step simulation (Bullet). The same code runs with and without a
// window; a headless test makes one next to its Harness:
//
//   Harness harness;
//   PhysicsWorld world;                      // the first world made becomes current
//   harness.GetEngine().AddSystem(world);    // its FixedStep runs in the engine's fixed steps
//   ...
//   harness.GetEngine().RemoveSystem(world); // before the world goes, if the engine stays
//
// Colliders and bodies join the world that is current when they are enabled, so make it
// before building scenes. `Physics::Overlap...` asks the current world: the first one made,
// until another calls MakeCurrent or it is destroyed. Objects may outlive their world: they
// simply leave it.
class PhysicsWorld : public EngineSystem {
public:
    // How the overlap queries are answered: exact shape tests of our own over the colliders
    // (the default, and the fast one), or Bullet's contact test (kept to measure against).
    enum class QueryMethod { ShapeTests, BulletContactTest };

    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    static PhysicsWorld* Current();
    void MakeCurrent();

    // Whether queries find trigger colliders (on by default).
    bool QueriesHitTriggers() const { return queriesHitTriggers_; }
    void SetQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }
    QueryMethod GetQueryMethod() const { return queryMethod_; }
    void SetQueryMethod(QueryMethod method);
    // World gravity (default 9.81 down).
    const Vec3& Gravity() const { return gravity_; }
    void SetGravity(const Vec3& gravity);

    // The overlap queries: colliders on the layers of `layerMask` that share a point with the
    // volume, as their objects stand now. Each writes up to results.size() colliders and
    // returns how many it wrote; none allocates.
    int OverlapSphere(const Vec3& centre, float radius, std::span<Collider*> results,
                      uint32_t layerMask);
    int OverlapBox(const Vec3& centre, const Vec3& halfExtents, const Quat& rotation,
                   std::span<Collider*> results, uint32_t layerMask);
    int OverlapCapsule(const Vec3& pointA, const Vec3& pointB, float radius,
                       std::span<Collider*> results, uint32_t layerMask);
    // The same for any world-space volume, appending every hit to `all` when it is given.
    int Overlap(const ConvexShape& volume, uint32_t layerMask, std::span<Collider*> results,
                std::vector<Collider*>* all = nullptr);

    std::size_t ColliderCount() const { return colliderCount_; }
    std::size_t BodyCount() const { return bodies_.size(); }

    // At the start of each frame, each update step and each fixed step the world re-reads the
    // colliders' layers and rebuilds the grids of the layers whose colliders moved away; the
    // fixed step then simulates the bodies.
    void BeginFrame() override;
    void BeginExtraStep() override { BeginFrame(); }
    void FixedStep(float deltaTime) override;

private:
    friend class Collider;
    friend class Rigidbody;

    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    // The collider's size fields changed: it is rebuilt when next looked at.
    void ShapeChanged(Collider& collider);
    // The collider's object may have moved: its entry is brought in line before the next query
    // or step.
    void ColliderMoved(Collider& collider);
    // Brings the entries of every collider that may have moved in line with their objects.
    void SyncMoved();
    // Brings the collider's volume in line with its object; true when it changed.
    bool Sync(Collider& collider);
    // Re-reads the collider's trigger flag into its entry.
    void RefreshEntry(const Collider& collider);
    void InsertEntry(Collider& collider, int layer);
    // Moves the entries of colliders whose object changed layer to their new layer's list.
    void RefreshLayers();
    void EraseEntry(Collider& collider);
    // Rebuilds the grids of the layers that have loose entries.
    void RebuildGrids();
    // Brings Bullet's copies of the colliders and of every body in line with the objects.
    void SyncBullet();
    void ShapeTestOverlap(const ConvexShape& volume, OverlapSink& sink);

    // What the queries weigh, packed together: one entry per collider, in the list of its
    // layer (read when the collider enters, and again at the start of each frame), so that a
    // query only looks at the layers of its mask.
    struct Entry {
        Aabb bounds;
        Aabb gridBounds;  // where the layer's grid holds it: its bounds at the build, grown
        const Transform* placement = nullptr;
        Collider* collider = nullptr;
        uint32_t queryStamp = 0;  // the last query that weighed it
        bool trigger = false;
        bool changed = true;  // rebuild whatever the placement
        // Not where the grid holds it (it moved out of gridBounds, or entered or changed place
        // in the list since the build): found through the layer's loose list instead.
        bool loose = false;
        Mat4 seen{0.0f};  // the object's placement when the volume was last made
    };
    // A layer's colliders: their entries, a grid over them built at a step, and the entries
    // the grid does not hold right (few: what moved far since the build).
    struct Layer {
        std::vector<Entry> entries;
        std::vector<Collider*> loose;
        BroadPhaseGrid grid;
        bool gridBuilt = false;
    };
    Entry& EntryOf(const Collider& collider);
    bool SyncEntry(Entry& entry);
    void MakeLoose(Entry& entry);
    void BuildGrid(Layer& layer);
    Layer layers_[32];
    std::vector<Collider*> moved_;
    uint32_t queryStamp_ = 0;
    std::size_t colliderCount_ = 0;
    std::vector<Rigidbody*> bodies_;
    std::vector<Collider*> staleColliders_;
    Vec3 gravity_{0.0f, -9.81f, 0.0f};
    std::unique_ptr<BulletBridge> bullet_;
    bool queriesHitTriggers_ = true;
    QueryMethod queryMethod_ = QueryMethod::ShapeTests;
};

}  // namespace engine
