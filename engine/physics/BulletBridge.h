#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/ConvexShape.h"

namespace engine {

class BulletBridge;
class Collider;
class Rigidbody;
struct OverlapSink;

// Bullet's copy of a collider: its shape, its twin in the query world and, while no rigid body
// carries it, the static object that stands for it in the dynamics world. The collider keeps
// it while out of the world (owned by the collider, deleted with it), and its Bullet objects
// stay in the bridge's worlds, parked: they pair with nothing and queries pass them by. So a
// pooled piece that is disabled and enabled again makes no new shape and no new broadphase
// entry.
struct BulletProxy {
    BulletProxy() = default;
    BulletProxy(const BulletProxy&) = delete;
    BulletProxy& operator=(const BulletProxy&) = delete;
    // Takes its objects out of the bridge that holds them.
    ~BulletProxy();

    std::unique_ptr<btCollisionShape> shape;
    btCollisionObject queryTwin;
    btCollisionObject object;
    uint32_t sizeVersion = 0;
    bool built = false;              // `shape` was made for `sizeVersion` (null for no volume)
    bool standalone = false;         // `object` takes part in the dynamics world
    BulletBridge* holder = nullptr;  // the bridge whose worlds hold `queryTwin` and `object`
    std::size_t heldSlot = 0;        // and the proxy's place in its list
};

// Bullet's copy of a rigid body: the body and the compound of its colliders' shapes.
struct BulletBody {
    btCompoundShape compound{false};
    btSphereShape placeholder{0.05};  // the shape of a body without colliders
    std::unique_ptr<btRigidBody> body;
    bool countedDynamic = false;
};

// The physics world's Bullet side (internal to engine/physics): a dynamics world holding the
// colliders and bodies for the fixed step, and a collision world holding every collider on its
// own for the contact-test form of the overlap queries (Bullet's contact test against a body's
// compound of hulls or capsules dereferences a missing manifold).
//
// Standing colliders (those without a body) only matter to dynamic bodies: while there are
// none, they are not moved in the dynamics world and the step is skipped; the first dynamic
// body brings them all up to date.
class BulletBridge {
public:
    explicit BulletBridge(const Vec3& gravity);
    ~BulletBridge();
    BulletBridge(const BulletBridge&) = delete;
    BulletBridge& operator=(const BulletBridge&) = delete;

    void SetGravity(const Vec3& gravity);

    // A collider entering or leaving; one with a body goes into the body's compound instead.
    // Leaving parks the collider's Bullet objects for when it comes back.
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    // Takes the proxy's objects out of Bullet's worlds for good (a new shape, another bridge, or
    // the proxy or the bridge going away).
    void Release(BulletProxy& proxy);
    // The collider's world shape changed.
    void UpdateCollider(Collider& collider);
    // Whether the query world follows the colliders as they move (only needed while contact
    // tests answer the queries); turned on, it catches up with `colliders` at once.
    void SetTwinsFollow(bool follow, std::span<Collider* const> colliders);

    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    // Mass, kinematic switch, gravity or the colliders changed. A body entering the world, or
    // one that was not flying freely, starts from its object's pose.
    void RebuildBody(Rigidbody& body, bool entering = false);
    // Before a step: kinematic bodies take their object's pose, as do dynamic ones the game
    // moved by hand.
    void PullBodyPlacement(Rigidbody& body);
    // After a step: dynamic bodies place their objects in world space.
    void PushBodyPlacement(Rigidbody& body);

    void Step(float deltaTime);
    void ContactTest(const ConvexShape& volume, OverlapSink& sink);

    // True the first time a collider is seen in the contact test with this stamp.
    static bool FirstSighting(Collider& collider, uint32_t stamp);

private:
    void BuildShape(Collider& collider, BulletProxy& proxy);
    // Puts `object` into `world`, or brings it back from parking there, with these filters.
    void Enter(btCollisionWorld& world, btCollisionObject& object, int group, int mask);
    // Leaves `object` in `world`, pairing with nothing and skipped by queries.
    void Park(btCollisionWorld& world, btCollisionObject& object);
    void FillCompound(Rigidbody& body);
    void Teleport(btRigidBody& body, const btTransform& pose);
    // Puts the body where its object stands and remembers the object's local placement.
    void TakeObjectPlacement(Rigidbody& body);
    void CatchUpStandingColliders();
    // Whether the game moved the body's object itself since the body last placed it.
    static bool MovedByHand(const Rigidbody& body);

    // Installs Bullet's heap (see BulletHeap) before the first Bullet object is made.
    static btDefaultCollisionConstructionInfo CollisionInfo();

    btDefaultCollisionConfiguration configuration_{CollisionInfo()};
    btCollisionDispatcher dispatcher_{&configuration_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &configuration_};
    btDbvtBroadphase queryBroadphase_;
    btCollisionWorld queryWorld_{&dispatcher_, &queryBroadphase_, &configuration_};

    // The query volume of contact tests, resized per query.
    btSphereShape querySphere_{1};
    btBoxShape queryBox_{btVector3(1, 1, 1)};
    btCapsuleShape queryCapsule_{1, 2};
    btCollisionObject queryObject_;
    uint32_t queryStamp_ = 0;
    std::vector<BulletProxy*> held_;  // the proxies whose objects are in these worlds
    std::vector<std::unique_ptr<BulletBody>> spareBodies_;  // out of the world, for reuse
    bool twinsFollow_ = false;
    int dynamicBodies_ = 0;
};

}  // namespace engine
