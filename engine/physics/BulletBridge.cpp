/*
 * Carries colliders and rigid bodies into Bullet and brings the simulated poses back. A collider's
 * proxy gives its shape to a twin for contact tests and then either to a static object in the
 * dynamics world or, if a body carries it, to that body's compound. A step runs as
 * PullBodyPlacement, Step, PushBodyPlacement; the pull also rebuilds bodies marked stale by
 * AddCollider. Shapes are built at world size and remade when the size version changes, so a mere
 * move costs only a new pose. Bullet keeps raw pointers, so objects and shapes must leave its
 * worlds and compounds before they are freed.
 */
#include "engine/physics/BulletBridge.h"

#include <algorithm>
#include <new>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletHeap.h"
#include "engine/physics/Collider.h"
#include "engine/physics/OverlapSink.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

constexpr int kSpareBodiesMadeAhead = 32;

// Margin of our boxes and hulls: small, so Bullet's rounded edges stay close to the true ones.
constexpr btScalar kMargin = 0.01f;
// Sizes of query volumes never reach zero (Bullet divides by the previous scale).
constexpr btScalar kSmallest = 1e-4f;

btVector3 ToBullet(const Vec3& v) {
    return {v.x, v.y, v.z};
}
btQuaternion ToBullet(const Quat& q) {
    return {q.x, q.y, q.z, q.w};
}
Vec3 FromBullet(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
// glm's constructor takes w first while Bullet's takes it last, so the order differs between the
// two directions.
Quat FromBullet(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}

btTransform FrameOf(const ConvexShape& shape) {
    return btTransform(ToBullet(shape.rotation), ToBullet(shape.centre));
}

btTransform PoseOf(const Transform& transform) {
    return btTransform(ToBullet(transform.Rotation()), ToBullet(transform.Position()));
}

// Builds the shape around its own origin, unrotated; FrameOf supplies the centre and rotation
// separately. Returns null for a hull without points, which callers storing the result must check.
std::unique_ptr<btCollisionShape> MakeShape(const ConvexShape& shape) {
    switch (shape.kind) {
        case ConvexShape::Kind::Sphere:
            return std::make_unique<btSphereShape>(shape.radius);
        case ConvexShape::Kind::Box: {
            auto box = std::make_unique<btBoxShape>(ToBullet(shape.halfExtents));
            float smallest =
                std::min({shape.halfExtents.x, shape.halfExtents.y, shape.halfExtents.z});
            // Bullet takes a box's margin out of its half extents, so a thin box needs a smaller
            // one: a half extent of 0.004 gets margin 0.004, where 0.01 would leave -0.006 inside.
            box->setMargin(std::min(kMargin, smallest));
            return box;
        }
        case ConvexShape::Kind::Capsule: {
            // Bullet's capsule height runs between the cap centres, without the caps: points 1
            // apart with radius 0.5 give height 1 and a total length of 2.
            float height = glm::length(shape.pointB - shape.pointA);
            if (shape.axis == 0) {
                return std::make_unique<btCapsuleShapeX>(shape.radius, height);
            }
            if (shape.axis == 2) {
                return std::make_unique<btCapsuleShapeZ>(shape.radius, height);
            }
            return std::make_unique<btCapsuleShape>(shape.radius, height);
        }
        case ConvexShape::Kind::Hull: {
            if (shape.points.empty()) {
                return nullptr;  // no volume: kept out of Bullet
            }
            auto hull = std::make_unique<btConvexHullShape>();
            // Hull points arrive in world space. Undoing the centre and rotation here keeps
            // FrameOf from applying them twice.
            Quat toLocal = glm::inverse(shape.rotation);
            for (const Vec3& point : shape.points) {
                hull->addPoint(ToBullet(toLocal * (point - shape.centre)), false);
            }
            // The points were added with recalculation off, so the bounds are worked out once here
            // instead of once per point.
            hull->recalcLocalAabb();
            hull->setMargin(kMargin);
            return hull;
        }
    }
    return nullptr;
}

// Removes children from the back, so none has to be moved into a gap. The compound does not own
// the shapes; they stay with their proxies.
void ClearCompound(btCompoundShape& compound) {
    while (compound.getNumChildShapes() > 0) {
        compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);
    }
}

// Collects the colliders a contact test touches, each once.
struct ContactCollector : btCollisionWorld::ContactResultCallback {
    ContactCollector(const btCollisionObject& query, OverlapSink& sink, uint32_t stamp)
        : query(query), sink(sink), stamp(stamp) {}

    // Every object of the query world is a collider's twin.
    static Collider& ColliderOf(const btCollisionObject& object) {
        return *static_cast<Collider*>(object.getUserPointer());
    }

    // Replaces Bullet's own group and mask test, which would turn down the twins because they
    // enter with mask 0. Asking the sink here also spares unwanted colliders the exact shape test.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return proxy->m_collisionFilterGroup != 0 &&  // not parked
               sink.Wants(
                   ColliderOf(*static_cast<const btCollisionObject*>(proxy->m_clientObject)));
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* first, int,
                             int, const btCollisionObjectWrapper* second, int, int) override {
        // Bullet also reports points that are near but still apart; a positive distance is a gap.
        // Exact touching, at 0, counts as a hit.
        if (point.getDistance() > 0) {
            return 0;
        }
        // Bullet may hand over the pair in either order, so the hit is whichever side is not the
        // query.
        const btCollisionObject* hit = second->getCollisionObject() != &query
                                           ? second->getCollisionObject()
                                           : first->getCollisionObject();
        Collider& collider = ColliderOf(*hit);
        // One collider can yield several contact points; the stamp lets only the first through to
        // the sink.
        if (BulletBridge::FirstSighting(collider, stamp)) {
            sink.Add(&collider);
        }
        return 0;
    }

    const btCollisionObject& query;
    OverlapSink& sink;
    uint32_t stamp;
};

}  // namespace

// Runs inside the initializer of configuration_, the first member declared, so the heap is in
// place before the other Bullet members allocate. Keep that member first.
btDefaultCollisionConstructionInfo BulletBridge::CollisionInfo() {
    BulletHeap::Install();
    return {};
}

BulletBridge::BulletBridge(const Vec3& gravity) {
    // Bodies for the pieces a level throws off at once, made before it starts.
    for (int i = 0; i < kSpareBodiesMadeAhead; ++i) {
        // Only the compound and placeholder are made here; the btRigidBody inside stays null until
        // AddBody first uses the entry.
        spareBodies_.push_back(std::make_unique<BulletBody>());
    }
    SetGravity(gravity);
    querySphere_.setMargin(querySphere_.getRadius());
    // Equals the smallest half extent ContactTest allows, so the margin fits inside a query box of
    // whatever size and need not change per query.
    queryBox_.setMargin(kSmallest);
}

BulletBridge::~BulletBridge() {
    // Release takes the proxy off held_, which ends the loop, and clears its holder, so a collider
    // deleted later does not call into a bridge that is gone.
    while (!held_.empty()) {
        Release(*held_.back());
    }
}

BulletProxy::~BulletProxy() {
    if (holder) {
        holder->Release(*this);
    }
}

bool BulletBridge::FirstSighting(Collider& collider, uint32_t stamp) {
    if (collider.queryStamp_ == stamp) {
        return false;
    }
    collider.queryStamp_ = stamp;
    return true;
}

void BulletBridge::SetGravity(const Vec3& gravity) {
    world_.setGravity(ToBullet(gravity));
}

// Remakes the shape only when the size version moved on. `built` is needed beside the version
// because a fresh proxy's 0 could match by chance, and it also marks a null shape as done.
// Replacing the shape frees the old one, so the proxy must already be out of the worlds.
void BulletBridge::BuildShape(Collider& collider, BulletProxy& proxy) {
    collider.Sync();
    if (proxy.built && proxy.sizeVersion == collider.sizeVersion_) {
        return;
    }
    proxy.shape = MakeShape(collider.shape_);
    proxy.sizeVersion = collider.sizeVersion_;
    proxy.built = true;
}

void BulletBridge::Enter(btCollisionWorld& world, btCollisionObject& object, int group, int mask) {
    // A broadphase handle means the object is parked in this world: restoring the filters brings
    // it back, and its box is refreshed because it may have moved meanwhile. The caller sets shape
    // and transform first.
    if (btBroadphaseProxy* handle = object.getBroadphaseHandle()) {
        handle->m_collisionFilterGroup = group;
        handle->m_collisionFilterMask = mask;
        world.updateSingleAabb(&object);
        return;
    }
    world.addCollisionObject(&object, group, mask);
}

void BulletBridge::Park(btCollisionWorld& world, btCollisionObject& object) {
    btBroadphaseProxy* handle = object.getBroadphaseHandle();
    // Filters are consulted when a pair is formed, so pairs that already exist must be removed by
    // hand or they would go on colliding after parking.
    world.getBroadphase()->getOverlappingPairCache()->removeOverlappingPairsContainingProxy(
        handle, &dispatcher_);
    handle->m_collisionFilterGroup = 0;
    handle->m_collisionFilterMask = 0;
}

void BulletBridge::AddCollider(Collider& collider) {
    if (!collider.bullet_) {
        collider.bullet_ = new BulletProxy;
    }
    BulletProxy* proxy = collider.bullet_;
    collider.Sync();
    const bool sameShape = proxy->built && proxy->sizeVersion == collider.sizeVersion_;
    // The worlds still point at the old shape, which BuildShape is about to free, so a resized
    // collider is taken out first. One held by another bridge must leave that bridge's worlds too.
    if (proxy->holder && (proxy->holder != this || !sameShape)) {
        proxy->holder->Release(*proxy);
    }
    BuildShape(collider, *proxy);
    if (!proxy->shape) {
        return;
    }
    if (!proxy->holder) {
        proxy->holder = this;
        proxy->heldSlot = held_.size();
        held_.push_back(proxy);
    }
    btCollisionObject& twin = proxy->queryTwin;
    twin.setUserPointer(&collider);
    twin.setCollisionShape(proxy->shape.get());
    twin.setWorldTransform(FrameOf(collider.shape_));
    // Twins never pair with each other: the query world only answers contact tests.
    Enter(queryWorld_, twin, btBroadphaseProxy::DefaultFilter, 0);
    // The body's compound is not touched here; the flag makes the next PullBodyPlacement rebuild
    // it with this collider.
    if (collider.body_) {
        collider.body_->shapeStale_ = true;
        return;
    }
    proxy->standalone = true;
    btCollisionObject& object = proxy->object;
    object.setUserPointer(&collider);
    object.setCollisionShape(proxy->shape.get());
    object.setWorldTransform(FrameOf(collider.shape_));
    object.setCollisionFlags(
        btCollisionObject::CF_STATIC_OBJECT |
        (collider.IsTrigger() ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
    // Static objects pair with everything except other static ones, so standing colliders cost
    // nothing against each other.
    Enter(world_, object, btBroadphaseProxy::StaticFilter,
          btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
}

void BulletBridge::RemoveCollider(Collider& collider) {
    BulletProxy* proxy = collider.bullet_;
    // A proxy held by another bridge is left alone, as its handles belong to that bridge's worlds.
    if (!proxy || proxy->holder != this) {
        return;
    }
    btBroadphaseProxy* twin = proxy->queryTwin.getBroadphaseHandle();
    // Group 0 means the twin is parked already, so a repeated removal does nothing.
    if (twin && twin->m_collisionFilterGroup != 0) {
        Park(queryWorld_, proxy->queryTwin);
    }
    if (proxy->standalone) {
        Park(world_, proxy->object);
        proxy->standalone = false;
    }
}

void BulletBridge::Release(BulletProxy& proxy) {
    if (proxy.queryTwin.getBroadphaseHandle()) {
        queryWorld_.removeCollisionObject(&proxy.queryTwin);
    }
    if (proxy.object.getBroadphaseHandle()) {
        world_.removeCollisionObject(&proxy.object);
    }
    proxy.standalone = false;
    // Fills the gap with the last proxy instead of shifting the list: with 4 held and slot 1
    // leaving, the proxy from slot 3 moves to 1 and its heldSlot is updated. It also works when
    // the leaving proxy is the last.
    held_[proxy.heldSlot] = held_.back();
    held_[proxy.heldSlot]->heldSlot = proxy.heldSlot;
    held_.pop_back();
    proxy.holder = nullptr;
}

void BulletBridge::UpdateCollider(Collider& collider) {
    BulletProxy* proxy = collider.bullet_;
    if (!proxy) {
        return;
    }
    if (proxy->sizeVersion != collider.sizeVersion_) {
        // A new shape means new pair algorithms: take the object out and put the new one in.
        RemoveCollider(collider);
        AddCollider(collider);
        return;
    }
    if (!proxy->shape) {
        return;
    }
    btTransform frame = FrameOf(collider.shape_);
    // Skipped while contact tests are not answering queries; SetTwinsFollow brings the twins up to
    // date when it is turned on.
    if (twinsFollow_) {
        proxy->queryTwin.setWorldTransform(frame);
        queryWorld_.updateSingleAabb(&proxy->queryTwin);
    }
    // Without dynamic bodies the static objects may lag behind; CatchUpStandingColliders moves
    // them when the first one appears.
    if (proxy->standalone && dynamicBodies_ > 0) {
        proxy->object.setWorldTransform(frame);
        world_.updateSingleAabb(&proxy->object);
    }
}

void BulletBridge::CatchUpStandingColliders() {
    btCollisionObjectArray& objects = world_.getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
        btCollisionObject* object = objects[i];
        // Whatever is not a rigid body here is a proxy's `object`, whose user pointer is its
        // collider; AddCollider sets it before the object enters.
        if (!btRigidBody::upcast(object)) {
            object->setWorldTransform(
                FrameOf(static_cast<Collider*>(object->getUserPointer())->shape_));
            world_.updateSingleAabb(object);
        }
    }
}

void BulletBridge::SetTwinsFollow(bool follow, std::span<Collider* const> colliders) {
    twinsFollow_ = follow;
    if (!follow) {
        return;
    }
    for (Collider* collider : colliders) {
        BulletProxy* proxy = collider->bullet_;
        if (proxy && proxy->shape) {
            proxy->queryTwin.setWorldTransform(FrameOf(collider->shape_));
            queryWorld_.updateSingleAabb(&proxy->queryTwin);
        }
    }
}

// A body that left the world is kept and made anew in place when a body enters, so pooled
// pieces with bodies make no new ones while they come and go.
void BulletBridge::AddBody(Rigidbody& body) {
    BulletBody* bullet = nullptr;
    if (spareBodies_.empty()) {
        bullet = new BulletBody;
    } else {
        // Ownership passes to the raw pointer in the Rigidbody until RemoveBody returns it to the
        // spare list.
        bullet = spareBodies_.back().release();
        spareBodies_.pop_back();
    }
    body.bullet_ = bullet;
    btRigidBody::btRigidBodyConstructionInfo info(body.mass_, nullptr, &bullet->compound);
    if (bullet->body) {
        // Rebuilding at the same address keeps the memory and clears what the last user left
        // behind, such as forces, flags and sleep state.
        bullet->body->~btRigidBody();
        new (bullet->body.get()) btRigidBody(info);
    } else {
        bullet->body = std::make_unique<btRigidBody>(info);
    }
    bullet->body->setDamping(0, 0.05f);
    // Set before RebuildBody, which reads the velocities back from the Bullet body and keeps them
    // unless the body is kinematic or was built with zero mass.
    bullet->body->setLinearVelocity(ToBullet(body.velocity_));
    bullet->body->setAngularVelocity(ToBullet(body.angularVelocity_));
    RebuildBody(body, true);
}

void BulletBridge::RemoveBody(Rigidbody& body) {
    BulletBody* bullet = body.bullet_;
    if (!bullet) {
        return;
    }
    // Saved so that AddBody can resume the same motion if the body enters again.
    body.velocity_ = FromBullet(bullet->body->getLinearVelocity());
    body.angularVelocity_ = FromBullet(bullet->body->getAngularVelocity());
    if (bullet->body->isInWorld()) {
        world_.removeRigidBody(bullet->body.get());
    }
    if (bullet->countedDynamic) {
        --dynamicBodies_;
        bullet->countedDynamic = false;
    }
    // Its colliders' shapes may go before it is taken again.
    ClearCompound(bullet->compound);
    spareBodies_.emplace_back(bullet);
    body.bullet_ = nullptr;
}

void BulletBridge::FillCompound(Rigidbody& body) {
    BulletBody& bullet = *body.bullet_;
    // Must come before the loop: AddCollider can free a resized collider's old shape, which the
    // compound would still point at.
    ClearCompound(bullet.compound);
    btTransform toBody = PoseOf(body.transform()).inverse();
    for (Collider* collider : body.colliders_) {
        collider->Sync();
        // Dereferences bullet_, so each listed collider must have been through AddCollider, which
        // creates it.
        if (collider->bullet_->sizeVersion != collider->sizeVersion_) {
            RemoveCollider(*collider);
            AddCollider(*collider);
        }
        if (btCollisionShape* shape = collider->bullet_->shape.get()) {
            // World frame to body frame: with an unrotated body at x = 5 and a collider centred at
            // x = 7, the child sits at x = 2.
            bullet.compound.addChildShape(toBody * FrameOf(collider->shape_), shape);
        }
    }
    // Keeps child 0 present, so inertia can be computed and RebuildBody can recognise a body
    // without colliders.
    if (bullet.compound.getNumChildShapes() == 0) {
        bullet.compound.addChildShape(btTransform::getIdentity(), &bullet.placeholder);
    }
}

void BulletBridge::RebuildBody(Rigidbody& body, bool entering) {
    BulletBody& bullet = *body.bullet_;
    btRigidBody& rigid = *bullet.body;
    // Motion is read before the flags and mass below change what the body counts as.
    bool wasDynamic = !rigid.isStaticOrKinematicObject();
    btVector3 velocity = rigid.getLinearVelocity();
    btVector3 angularVelocity = rigid.getAngularVelocity();
    if (rigid.isInWorld()) {
        world_.removeRigidBody(&rigid);
    }
    FillCompound(body);
    // Cleared after FillCompound, because an AddCollider call in there sets it again.
    body.shapeStale_ = false;

    int flags = rigid.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    btVector3 inertia(0, 0, 0);
    if (body.kinematic_) {
        rigid.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        rigid.setMassProps(0, inertia);
        rigid.setActivationState(DISABLE_DEACTIVATION);
    } else {
        // Must precede setMassProps: the flags may still hold the static bit Bullet sets for mass
        // 0, and a positive mass clears it.
        rigid.setCollisionFlags(flags);
        // Bullet treats mass 0 as static, so a dynamic body gets at least this much.
        float mass = std::max(body.mass_, 1e-4f);
        bullet.compound.calculateLocalInertia(mass, inertia);
        rigid.setMassProps(mass, inertia);
        // A plain setActivationState is ignored once DISABLE_DEACTIVATION is set, so a body that
        // was kinematic needs the forced form.
        rigid.forceActivationState(ACTIVE_TAG);
    }
    // The flag keeps addRigidBody and later world gravity changes from giving this body gravity.
    rigid.setFlags(body.useGravity_ ? 0 : BT_DISABLE_WORLD_GRAVITY);
    rigid.setGravity(body.useGravity_ ? world_.getGravity() : btVector3(0, 0, 0));
    // A dynamic body whose mass changes keeps its pose and speed; one switched from kinematic
    // starts at rest from its object's pose.
    bool keepsMotion = wasDynamic && !body.kinematic_;
    if (entering || !keepsMotion || MovedByHand(body)) {
        TakeObjectPlacement(body);
    } else {
        // Teleport does this in the other branch; here the new mass alone calls for it.
        rigid.updateInertiaTensor();
    }
    rigid.setLinearVelocity(keepsMotion ? velocity : btVector3(0, 0, 0));
    rigid.setAngularVelocity(keepsMotion ? angularVelocity : btVector3(0, 0, 0));
    if (bullet.compound.getChildShape(0) == &bullet.placeholder) {
        // Nothing to touch with: it only moves.
        world_.addRigidBody(&rigid, btBroadphaseProxy::DefaultFilter, 0);
    } else {
        world_.addRigidBody(&rigid);
    }
    if (!body.useGravity_) {
        rigid.setGravity(btVector3(0, 0, 0));
    }
    // Equal values mean the count is out of date: a new dynamic body (false, false) adds 1, and
    // one turned kinematic (true, true) takes 1 away.
    if (bullet.countedDynamic == body.kinematic_) {
        bullet.countedDynamic = !body.kinematic_;
        dynamicBodies_ += bullet.countedDynamic ? 1 : -1;
        // Only a rise from 0 to 1 needs catching up; a fall from 2 to 1 leaves the standing
        // colliders current.
        if (bullet.countedDynamic && dynamicBodies_ == 1) {
            CatchUpStandingColliders();
        }
    }
}

void BulletBridge::Teleport(btRigidBody& body, const btTransform& pose) {
    body.setWorldTransform(pose);
    // Moving both poses together keeps Bullet from reading the jump as motion.
    body.setInterpolationWorldTransform(pose);
    body.updateInertiaTensor();
    if (body.isInWorld()) {
        world_.updateSingleAabb(&body);
    }
}

void BulletBridge::PullBodyPlacement(Rigidbody& body) {
    if (body.shapeStale_) {
        RebuildBody(body);
    }
    btRigidBody& rigid = *body.bullet_->body;
    const Transform& transform = body.transform();
    if (body.kinematic_) {
        // The interpolation pose keeps last step's, so Bullet derives the kinematic velocity.
        rigid.setWorldTransform(PoseOf(transform));
        world_.updateSingleAabb(&rigid);
        return;
    }
    if (MovedByHand(body)) {
        TakeObjectPlacement(body);
        rigid.activate(true);
    }
}

// Compares local placement, so a moving parent does not count. Exact comparison works because the
// remembered values were read back from the same Transform.
bool BulletBridge::MovedByHand(const Rigidbody& body) {
    const Transform& transform = body.transform();
    return transform.LocalPosition() != body.placedPosition_ ||
           transform.LocalRotation() != body.placedRotation_;
}

void BulletBridge::TakeObjectPlacement(Rigidbody& body) {
    const Transform& transform = body.transform();
    Teleport(*body.bullet_->body, PoseOf(transform));
    body.placedPosition_ = transform.LocalPosition();
    body.placedRotation_ = transform.LocalRotation();
}

void BulletBridge::PushBodyPlacement(Rigidbody& body) {
    if (body.kinematic_) {
        return;
    }
    body.CapSpin();
    const btTransform& pose = body.bullet_->body->getWorldTransform();
    Transform& transform = body.transform();
    transform.SetPositionAndRotation(FromBullet(pose.getOrigin()), FromBullet(pose.getRotation()));
    // Read back from the Transform rather than taken from Bullet's pose, since converting to local
    // space rounds, and a tiny difference would look like a move by hand.
    body.placedPosition_ = transform.LocalPosition();
    body.placedRotation_ = transform.LocalRotation();
}

void BulletBridge::Step(float deltaTime) {
    if (dynamicBodies_ > 0) {
        // With 0 substeps Bullet advances once by exactly deltaTime, without splitting or
        // interpolating.
        world_.stepSimulation(deltaTime, 0);
    }
}

// Reuses one sphere, box and capsule, resized for each query; only a hull is built anew. Hits are
// judged against the twins, so their poses must be current (see SetTwinsFollow).
void BulletBridge::ContactTest(const ConvexShape& volume, OverlapSink& sink) {
    // Declared outside the switch so the hull lives until contactTest returns; queryObject_ does
    // not own it.
    std::unique_ptr<btCollisionShape> hull;
    switch (volume.kind) {
        case ConvexShape::Kind::Sphere:
            querySphere_.setUnscaledRadius(std::max(volume.radius, kSmallest));
            queryObject_.setCollisionShape(&querySphere_);
            break;
        case ConvexShape::Kind::Box:
            // The stored box has half extents of 1, so the wanted half extents serve directly as
            // its scale.
            queryBox_.setLocalScaling(ToBullet(glm::max(volume.halfExtents, Vec3(kSmallest))));
            queryObject_.setCollisionShape(&queryBox_);
            break;
        case ConvexShape::Kind::Capsule: {
            float radius = std::max(volume.radius, kSmallest);
            float halfLength =
                std::max(glm::length(volume.pointB - volume.pointA) * 0.5f, kSmallest);
            // The stored capsule has radius 1 and half length 1, so radius 0.5 with points 3 apart
            // scales by (0.5, 1.5, 0.5).
            queryCapsule_.setLocalScaling(btVector3(radius, halfLength, radius));
            queryObject_.setCollisionShape(&queryCapsule_);
            break;
        }
        case ConvexShape::Kind::Hull:
            hull = MakeShape(volume);
            queryObject_.setCollisionShape(hull.get());
            break;
    }
    queryObject_.setWorldTransform(FrameOf(volume));
    // A new stamp per query makes the marks left by earlier tests stale without visiting the
    // colliders.
    ContactCollector collector(queryObject_, sink, ++queryStamp_);
    queryWorld_.contactTest(&queryObject_, collector);
}

}  // namespace engine
