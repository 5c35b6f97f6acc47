#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <bit>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletBridge.h"
#include "engine/physics/Collider.h"
#include "engine/physics/OverlapSink.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeOverlap.h"

namespace engine {

namespace {

PhysicsWorld* current = nullptr;

// The room a layer's list gets when its first collider enters, so that the colliders of a
// level coming and going (pooled pieces) do not grow it while it runs.
constexpr std::size_t kReservedEntriesPerLayer = 256;

}  // namespace

PhysicsWorld::PhysicsWorld() : bullet_(std::make_unique<BulletBridge>(gravity_)) {
    if (!current) {
        current = this;
    }
}

PhysicsWorld::~PhysicsWorld() {
    // Whatever is still in the world outlives it: cut the ties so they do not look back.
    while (!bodies_.empty()) {
        RemoveBody(*bodies_.back());
    }
    for (auto& layer : layers_) {
        while (!layer.empty()) {
            RemoveCollider(*layer.back().collider);
        }
    }
    if (current == this) {
        current = nullptr;
    }
}

PhysicsWorld* PhysicsWorld::Current() {
    return current;
}

void PhysicsWorld::MakeCurrent() {
    current = this;
}

void PhysicsWorld::SetQueryMethod(QueryMethod method) {
    if (method == queryMethod_) {
        return;
    }
    queryMethod_ = method;
    std::vector<Collider*> all;
    if (method == QueryMethod::BulletContactTest) {
        all.reserve(colliderCount_);
        for (auto& layer : layers_) {
            for (Entry& entry : layer) {
                SyncEntry(entry);
                all.push_back(entry.collider);
            }
        }
    }
    bullet_->SetTwinsFollow(method == QueryMethod::BulletContactTest, all);
}

void PhysicsWorld::SetGravity(const Vec3& gravity) {
    gravity_ = gravity;
    bullet_->SetGravity(gravity);
}

void PhysicsWorld::AddCollider(Collider& collider) {
    collider.world_ = this;
    collider.bulletStale_ = true;
    InsertEntry(collider, collider.gameObject().Layer());
    if (staleColliders_.capacity() < colliderCount_) {
        staleColliders_.reserve(std::max(colliderCount_, 2 * staleColliders_.capacity()));
    }
    collider.Sync();
    Rigidbody* body = collider.gameObject().GetComponent<Rigidbody>();
    if (body && body->world_ == this) {
        collider.body_ = body;
        body->colliders_.push_back(&collider);
        body->shapeStale_ = true;
    }
    bullet_->AddCollider(collider);
    collider.bulletStale_ = false;
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    if (Rigidbody* body = collider.body_) {
        std::erase(body->colliders_, &collider);
        body->shapeStale_ = true;
        collider.body_ = nullptr;
    }
    bullet_->RemoveCollider(collider);
    std::erase(staleColliders_, &collider);
    EraseEntry(collider);
    collider.world_ = nullptr;
}

void PhysicsWorld::AddBody(Rigidbody& body) {
    body.world_ = this;
    body.worldIndex_ = bodies_.size();
    bodies_.push_back(&body);
    for (const auto& component : body.gameObject().Components()) {
        auto* collider = dynamic_cast<Collider*>(component.get());
        if (collider && collider->world_ == this && !collider->body_) {
            bullet_->RemoveCollider(*collider);
            collider->body_ = &body;
            body.colliders_.push_back(collider);
            bullet_->AddCollider(*collider);
        }
    }
    body.shapeStale_ = true;
    bullet_->AddBody(body);
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
    bullet_->RemoveBody(body);
    // The list keeps its room for when the body comes back (a pooled piece).
    for (Collider* collider : body.colliders_) {
        bullet_->RemoveCollider(*collider);
        collider->body_ = nullptr;
        bullet_->AddCollider(*collider);
    }
    body.colliders_.clear();
    bodies_[body.worldIndex_] = bodies_.back();
    bodies_[body.worldIndex_]->worldIndex_ = body.worldIndex_;
    bodies_.pop_back();
    body.world_ = nullptr;
}

PhysicsWorld::Entry& PhysicsWorld::EntryOf(const Collider& collider) {
    return layers_[collider.worldLayer_][collider.worldIndex_];
}

void PhysicsWorld::ShapeChanged(const Collider& collider) {
    EntryOf(collider).changed = true;
}

bool PhysicsWorld::Sync(Collider& collider) {
    return SyncEntry(EntryOf(collider));
}

bool PhysicsWorld::SyncEntry(Entry& entry) {
    const Mat4& placement = entry.placement->LocalToWorld();
    if (!entry.changed && placement == entry.seen) {
        return false;
    }
    entry.changed = false;
    entry.seen = placement;
    Collider& collider = *entry.collider;
    collider.Rebuild(*entry.placement, placement);
    entry.bounds = collider.bounds_;
    if (!collider.bulletStale_) {
        collider.bulletStale_ = true;
        staleColliders_.push_back(&collider);
    }
    return true;
}

void PhysicsWorld::InsertEntry(Collider& collider, int layer) {
    std::vector<Entry>& list = layers_[layer];
    if (list.capacity() == 0) {
        list.reserve(kReservedEntriesPerLayer);
    }
    collider.worldLayer_ = layer;
    collider.worldIndex_ = list.size();
    Entry& entry = list.emplace_back();
    entry.placement = &collider.transform();
    entry.collider = &collider;
    entry.trigger = collider.IsTrigger();
    ++colliderCount_;
}

void PhysicsWorld::EraseEntry(Collider& collider) {
    std::vector<Entry>& list = layers_[collider.worldLayer_];
    list[collider.worldIndex_] = list.back();
    list[collider.worldIndex_].collider->worldIndex_ = collider.worldIndex_;
    list.pop_back();
    --colliderCount_;
}

void PhysicsWorld::RefreshEntry(const Collider& collider) {
    layers_[collider.worldLayer_][collider.worldIndex_].trigger = collider.IsTrigger();
}

void PhysicsWorld::BeginFrame() {
    RefreshLayers();
}

void PhysicsWorld::RefreshLayers() {
    for (int layer = 0; layer < 32; ++layer) {
        std::vector<Entry>& list = layers_[layer];
        for (std::size_t i = 0; i < list.size();) {
            Collider& collider = *list[i].collider;
            int now = collider.gameObject().Layer();
            if (now == layer) {
                ++i;
                continue;
            }
            EraseEntry(collider);  // the last entry moves into place i: look at it next
            InsertEntry(collider, now);
        }
    }
}

void PhysicsWorld::SyncBullet(uint32_t layerMask) {
    for (uint32_t mask = layerMask; mask; mask &= mask - 1) {
        for (Entry& entry : layers_[std::countr_zero(mask)]) {
            SyncEntry(entry);
        }
    }
    for (Collider* collider : staleColliders_) {
        bullet_->UpdateCollider(*collider);
        collider->bulletStale_ = false;
    }
    staleColliders_.clear();
    for (Rigidbody* body : bodies_) {
        bullet_->PullBodyPlacement(*body);
    }
}

void PhysicsWorld::FixedStep(float deltaTime) {
    RefreshLayers();
    SyncBullet(0xFFFFFFFFu);
    bullet_->Step(deltaTime);
    for (Rigidbody* body : bodies_) {
        bullet_->PushBodyPlacement(*body);
    }
}

void PhysicsWorld::ShapeTestOverlap(const ConvexShape& volume, OverlapSink& sink) {
    Aabb bounds = volume.Bounds();
    for (uint32_t mask = sink.layerMask; mask; mask &= mask - 1) {
        for (Entry& entry : layers_[std::countr_zero(mask)]) {
            if (entry.trigger && !sink.hitTriggers) {
                continue;
            }
            SyncEntry(entry);
            if (entry.bounds.Overlaps(bounds) && ShapesOverlap(volume, entry.collider->shape_)) {
                sink.Add(entry.collider);
            }
        }
    }
}

int PhysicsWorld::Overlap(const ConvexShape& volume, uint32_t layerMask,
                          std::span<Collider*> results, std::vector<Collider*>* all) {
    OverlapSink sink{results, all, layerMask, queriesHitTriggers_};
    if (queryMethod_ == QueryMethod::ShapeTests) {
        ShapeTestOverlap(volume, sink);
    } else {
        SyncBullet(layerMask);
        bullet_->ContactTest(volume, sink);
    }
    return sink.written;
}

int PhysicsWorld::OverlapSphere(const Vec3& centre, float radius, std::span<Collider*> results,
                                uint32_t layerMask) {
    return Overlap(ConvexShape::Sphere(centre, radius), layerMask, results);
}

int PhysicsWorld::OverlapBox(const Vec3& centre, const Vec3& halfExtents, const Quat& rotation,
                             std::span<Collider*> results, uint32_t layerMask) {
    return Overlap(ConvexShape::Box(centre, rotation, glm::abs(halfExtents)), layerMask, results);
}

int PhysicsWorld::OverlapCapsule(const Vec3& pointA, const Vec3& pointB, float radius,
                                 std::span<Collider*> results, uint32_t layerMask) {
    return Overlap(ConvexShape::Capsule(pointA, pointB, radius), layerMask, results);
}

}  // namespace engine
