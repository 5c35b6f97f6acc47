/*
 * Keeps the world's colliders in one list per layer, answers overlap queries over them and steps
 * the rigid bodies through Bullet. A collider that may have moved waits in moved_ until a query or
 * step needs it; SyncMoved then rebuilds its volume and bounds and queues it for Bullet, which
 * hears of it in SyncBullet. The grids are built only at the start of a frame or step, so a
 * collider that a grid no longer holds rightly goes on its layer's loose list, which queries walk
 * beside the grid. All of this leans on worldLayer_ and worldIndex_ naming a collider's entry, so
 * whatever shifts entries must update them.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <bit>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletBridge.h"
#include "engine/physics/Collider.h"
#include "engine/physics/OverlapSink.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeOverlap.h"

namespace engine {

namespace {

// Null until a world is made, and null again once the world it names is destroyed, even if other
// worlds remain.
PhysicsWorld* current = nullptr;

// The room a layer's list gets when its first collider enters, so that the colliders of a
// level coming and going (pooled pieces) do not grow it while it runs.
constexpr std::size_t kReservedEntriesPerLayer = 256;
// Room for the colliders that move between two steps, made with the world.
constexpr std::size_t kReservedMoved = 2048;
// Room for the bodies of a level (the pencil's pieces, the popping pieces of its effects).
constexpr std::size_t kReservedBodies = 512;

// A layer of at most this many colliders is walked whole: weighing each one's box costs less
// than finding its cells.
constexpr std::size_t kGridlessLayer = 64;
// A grid's cells are about as wide as the mean size of its colliders, within these limits.
constexpr float kSmallestCell = 0.5f;
constexpr float kLargestCell = 16.0f;
// The grid holds each collider under its bounds grown by this share of a cell, so that one
// spinning or swaying in place stays where the grid has it until the next build.
constexpr float kGridMarginInCells = 0.25f;

bool Contains(const Aabb& outer, const Aabb& inner) {
    return glm::all(glm::lessThanEqual(outer.min, inner.min)) &&
           glm::all(glm::lessThanEqual(inner.max, outer.max));
}

}  // namespace

// gravity_ is declared before bullet_ in the class, so it already has its value when the bridge is
// made from it.
PhysicsWorld::PhysicsWorld() : bullet_(std::make_unique<BulletBridge>(gravity_)) {
    moved_.reserve(kReservedMoved);
    staleColliders_.reserve(kReservedMoved);
    bodies_.reserve(kReservedBodies);
    if (!current) {
        current = this;
    }
}

PhysicsWorld::~PhysicsWorld() {
    // Whatever is still in the world outlives it: cut the ties so they do not look back.
    while (!bodies_.empty()) {
        RemoveBody(*bodies_.back());
    }
    for (Layer& layer : layers_) {
        while (!layer.entries.empty()) {
            // Taking the last entry spares EraseEntry from moving another one into the gap.
            RemoveCollider(*layer.entries.back().collider);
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

// Going over to Bullet's contact test brings every entry in line first, so the colliders handed to
// the bridge have current volumes. Going back hands it an empty list.
void PhysicsWorld::SetQueryMethod(QueryMethod method) {
    if (method == queryMethod_) {
        return;
    }
    queryMethod_ = method;
    std::vector<Collider*> all;
    if (method == QueryMethod::BulletContactTest) {
        all.reserve(colliderCount_);
        for (Layer& layer : layers_) {
            for (Entry& entry : layer.entries) {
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
    // Marked stale before the first sync, so that SyncEntry does not queue it for Bullet: the
    // bridge gets the fresh collider directly below.
    collider.bulletStale_ = true;
    InsertEntry(collider, collider.gameObject().Layer());
    collider.transform().AddWatcher(collider);
    // Keeps room for every collider at once, so that SyncEntry can queue them in the middle of a
    // query without allocating. With room for 2048, the 2049th collider raises it to 4096.
    if (staleColliders_.capacity() < colliderCount_) {
        staleColliders_.reserve(std::max(colliderCount_, 2 * staleColliders_.capacity()));
    }
    collider.Sync();
    // Collider and body may be enabled in either order: a body already here takes the collider
    // now, otherwise AddBody picks it up later.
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
    // SyncBullet must not meet a collider that has left the world.
    std::erase(staleColliders_, &collider);
    collider.transform().RemoveWatcher(collider);
    EraseEntry(collider);
    collider.world_ = nullptr;
}

void PhysicsWorld::AddBody(Rigidbody& body) {
    body.world_ = this;
    body.worldIndex_ = bodies_.size();
    bodies_.push_back(&body);
    // Claims the object's colliders that came in before the body. Each leaves Bullet while body_
    // is still null and returns once it is set, so the bridge sees the same owner for the whole of
    // each call.
    for (const auto& component : body.gameObject().Components()) {
        auto* collider = ComponentAs<Collider>(component.get());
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
    // The last body fills the gap and takes over its index: with five bodies, removing number 1
    // puts number 4 there. When the body removed is itself the last, both lines write back what
    // was there.
    bodies_[body.worldIndex_] = bodies_.back();
    bodies_[body.worldIndex_]->worldIndex_ = body.worldIndex_;
    bodies_.pop_back();
    body.world_ = nullptr;
}

// The reference holds only until an entry is added to or erased from that layer's list.
PhysicsWorld::Entry& PhysicsWorld::EntryOf(const Collider& collider) {
    return layers_[collider.worldLayer_].entries[collider.worldIndex_];
}

// The flag forces a rebuild even though the object's placement is the same as before.
void PhysicsWorld::ShapeChanged(Collider& collider) {
    EntryOf(collider).changed = true;
    ColliderMoved(collider);
}

// Only queues, and only once, so an object moved many times between two queries is rebuilt a
// single time.
void PhysicsWorld::ColliderMoved(Collider& collider) {
    if (!collider.moveQueued_) {
        collider.moveQueued_ = true;
        moved_.push_back(&collider);
    }
}

void PhysicsWorld::SyncMoved() {
    // The loop walks moved_ itself, so nothing reached from SyncEntry may queue a collider.
    for (Collider* collider : moved_) {
        collider->moveQueued_ = false;
        SyncEntry(EntryOf(*collider));
    }
    moved_.clear();
}

bool PhysicsWorld::Sync(Collider& collider) {
    return SyncEntry(EntryOf(collider));
}

// Compares placements exactly and leaves early when neither placement nor shape changed, which
// makes a needless call cheap.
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
    // With a margin of 0.5, bounds from 3 to 5 are held as 2.5 to 5.5: a shift of 0.4 stays
    // inside, one of 0.6 makes the entry loose. It stays loose until the next build, even if it
    // moves back.
    if (!entry.loose && !Contains(entry.gridBounds, entry.bounds)) {
        MakeLoose(entry);
    }
    if (!collider.bulletStale_) {
        collider.bulletStale_ = true;
        staleColliders_.push_back(&collider);
    }
    return true;
}

// Callers check that the entry is not loose yet, so that it stands in the list once.
void PhysicsWorld::MakeLoose(Entry& entry) {
    entry.loose = true;
    layers_[entry.collider->worldLayer_].loose.push_back(entry.collider);
}

// The layer indexes layers_, so it has to be from 0 to 31. Adding may move the whole list in
// memory, which ends any Entry reference held into it.
void PhysicsWorld::InsertEntry(Collider& collider, int layer) {
    std::vector<Entry>& list = layers_[layer].entries;
    if (list.capacity() == 0) {
        list.reserve(kReservedEntriesPerLayer);
    }
    collider.worldLayer_ = layer;
    collider.worldIndex_ = list.size();
    Entry& entry = list.emplace_back();
    entry.placement = &collider.transform();
    entry.collider = &collider;
    entry.trigger = collider.IsTrigger();
    if (layers_[layer].loose.capacity() == 0) {
        layers_[layer].loose.reserve(kReservedEntriesPerLayer);
        layers_[layer].grid.Reserve();
    }
    MakeLoose(entry);
    // The new entry has no bounds of its own yet; the next SyncMoved makes them.
    ColliderMoved(collider);
    ++colliderCount_;
}

// Fills the gap with the last entry instead of shifting the rest. Erasing place 3 of 100 puts
// entry 99 there: the grid's id 99 is now past the end and its id 3 names a loose entry, so
// queries skip both and find the moved one through the loose list.
void PhysicsWorld::EraseEntry(Collider& collider) {
    Layer& layer = layers_[collider.worldLayer_];
    std::vector<Entry>& list = layer.entries;
    if (list[collider.worldIndex_].loose) {
        std::erase(layer.loose, &collider);
    }
    if (collider.moveQueued_) {
        std::erase(moved_, &collider);
        collider.moveQueued_ = false;
    }
    list[collider.worldIndex_] = list.back();
    list.pop_back();
    if (collider.worldIndex_ < list.size()) {
        // The last entry now sits where the grid expects the one erased.
        Entry& movedEntry = list[collider.worldIndex_];
        movedEntry.collider->worldIndex_ = collider.worldIndex_;
        if (!movedEntry.loose) {
            MakeLoose(movedEntry);
        }
    }
    --colliderCount_;
}

void PhysicsWorld::RefreshEntry(const Collider& collider) {
    EntryOf(collider).trigger = collider.IsTrigger();
}

// The order matters: a change of layer makes entries without bounds, SyncMoved fills those in, and
// the grids are built from them.
void PhysicsWorld::BeginFrame() {
    RefreshLayers();
    SyncMoved();
    RebuildGrids();
}

void PhysicsWorld::RebuildGrids() {
    for (Layer& layer : layers_) {
        if (!layer.loose.empty()) {
            BuildGrid(layer);
        }
    }
}

void PhysicsWorld::BuildGrid(Layer& layer) {
    layer.loose.clear();
    if (layer.entries.size() <= kGridlessLayer) {
        // Walked whole: nothing it holds can be misplaced.
        constexpr float kEverywhere = std::numeric_limits<float>::infinity();
        for (Entry& entry : layer.entries) {
            // Endless bounds keep SyncEntry from making an entry loose when it moves, so a small
            // layer is not rebuilt for movement alone.
            entry.gridBounds = {Vec3(-kEverywhere), Vec3(kEverywhere)};
            entry.loose = false;
        }
        layer.gridBuilt = false;
        return;
    }
    float sizes = 0.0f;
    for (const Entry& entry : layer.entries) {
        Vec3 size = entry.bounds.max - entry.bounds.min;
        sizes += std::max({size.x, size.y, size.z});
    }
    // The mean of each collider's longest side: a mean of 2 gives cells of 2 and a margin of 0.5,
    // while means of 0.1 and 40 are held to 0.5 and 16.
    float cell = layer.entries.empty() ? 1.0f : sizes / float(layer.entries.size());
    cell = std::clamp(cell, kSmallestCell, kLargestCell);
    Vec3 margin(kGridMarginInCells * cell);
    layer.grid.Begin(cell);
    for (std::size_t i = 0; i < layer.entries.size(); ++i) {
        Entry& entry = layer.entries[i];
        entry.gridBounds = {entry.bounds.min - margin, entry.bounds.max + margin};
        entry.loose = false;
        // The id is the entry's place in the list, which is why an entry that changes place must
        // become loose.
        layer.grid.Add(static_cast<uint32_t>(i), entry.gridBounds);
    }
    layer.grid.Finish();
    layer.gridBuilt = true;
}

void PhysicsWorld::RefreshLayers() {
    for (int layer = 0; layer < 32; ++layer) {
        std::vector<Entry>& list = layers_[layer].entries;
        for (std::size_t i = 0; i < list.size();) {
            Collider& collider = *list[i].collider;
            int now = collider.gameObject().Layer();
            if (now == layer) {
                ++i;
                continue;
            }
            // Erasing comes first because InsertEntry overwrites the layer and index that
            // EraseEntry needs to find the old entry.
            EraseEntry(collider);  // the last entry moves into place i: look at it next
            InsertEntry(collider, now);
        }
    }
}

// SyncMoved runs first, since it is what fills staleColliders_.
void PhysicsWorld::SyncBullet() {
    SyncMoved();
    for (Collider* collider : staleColliders_) {
        bullet_->UpdateCollider(*collider);
        collider->bulletStale_ = false;
    }
    staleColliders_.clear();
    for (Rigidbody* body : bodies_) {
        bullet_->PullBodyPlacement(*body);
    }
}

// The grids are built from the bounds SyncBullet has just refreshed, before the bodies move. The
// placements written back afterwards are met by the next sync.
void PhysicsWorld::FixedStep(float deltaTime) {
    RefreshLayers();
    SyncBullet();
    RebuildGrids();
    bullet_->Step(deltaTime);
    for (Rigidbody* body : bodies_) {
        bullet_->PushBodyPlacement(*body);
    }
}

void PhysicsWorld::ShapeTestOverlap(const ConvexShape& volume, OverlapSink& sink) {
    SyncMoved();
    Aabb bounds = volume.Bounds();
    uint32_t stamp = ++queryStamp_;
    auto weigh = [&](Entry& entry) {
        // A collider can turn up in several grid cells; the stamp lets each query weigh it once.
        if (entry.queryStamp == stamp || (entry.trigger && !sink.hitTriggers)) {
            return;
        }
        entry.queryStamp = stamp;
        if (entry.bounds.Overlaps(bounds) && ShapesOverlap(volume, entry.collider->shape_)) {
            sink.Add(entry.collider);
        }
    };
    // Takes the layers from the lowest bit up, clearing one each round: a mask of 20 gives layer
    // 2, then 16 is left and gives layer 4, then 0 ends the loop.
    for (uint32_t mask = sink.layerMask; mask; mask &= mask - 1) {
        Layer& layer = layers_[std::countr_zero(mask)];
        std::vector<Entry>& entries = layer.entries;
        // The grid may name places past the end, or entries that have moved: those are loose.
        bool looked = layer.gridBuilt && layer.grid.Query(bounds, [&](uint32_t id) {
            if (id < entries.size() && !entries[id].loose) {
                weigh(entries[id]);
            }
        });
        // Without an answer from the grid the whole list is weighed, loose entries included, so
        // the loose list is skipped.
        if (!looked) {
            for (Entry& entry : entries) {
                weigh(entry);
            }
            continue;
        }
        for (Collider* collider : layer.loose) {
            weigh(EntryOf(*collider));
        }
    }
}

int PhysicsWorld::Overlap(const ConvexShape& volume, uint32_t layerMask,
                          std::span<Collider*> results, std::vector<Collider*>* all) {
    OverlapSink sink{results, all, layerMask, queriesHitTriggers_};
    if (queryMethod_ == QueryMethod::ShapeTests) {
        ShapeTestOverlap(volume, sink);
    } else {
        // The contact test reads Bullet's copies, so these must be brought up to date first.
        SyncBullet();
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
    // A negative half extent counts as its size: (-1, 2, 3) gives the same box as (1, 2, 3).
    return Overlap(ConvexShape::Box(centre, rotation, glm::abs(halfExtents)), layerMask, results);
}

int PhysicsWorld::OverlapCapsule(const Vec3& pointA, const Vec3& pointB, float radius,
                                 std::span<Collider*> results, uint32_t layerMask) {
    return Overlap(ConvexShape::Capsule(pointA, pointB, radius), layerMask, results);
}

}  // namespace engine
