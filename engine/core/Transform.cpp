/*
 * Keeps each object's local placement as the source of truth and derives the world placement from
 * it on demand. Setters write local values and call MarkDirty, which flags the subtree and tells
 * watchers; world reads go through UpdateWorld, which brings the parents up to date first and then
 * clears the flag. World setters convert their argument into the parent's space and end in the
 * local setters. One invariant carries the scheme: everything below a dirty transform is dirty
 * too, so MarkDirty may stop at the first dirty one it meets.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cstring>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/TransformWatcher.h"

namespace engine {

namespace {

// Component-wise a / b, with 0 where b is 0 (a collapsed axis has no inverse).
Vec3 DivideOrZero(const Vec3& a, const Vec3& b) {
    return {b.x != 0 ? a.x / b.x : 0.0f, b.y != 0 ? a.y / b.y : 0.0f, b.z != 0 ? a.z / b.z : 0.0f};
}

constexpr std::size_t kChildRoom = 8;

}  // namespace

void Transform::SetLocalPosition(const Vec3& position) {
    localPosition_ = position;
    MarkDirty();
}

// Normalised on each write, so rounding from repeated products, as in Rotate, cannot build up into
// a stretched rotation.
void Transform::SetLocalRotation(const Quat& rotation) {
    localRotation_ = glm::normalize(rotation);
    MarkDirty();
}

void Transform::SetLocalScale(const Vec3& scale) {
    localScale_ = scale;
    MarkDirty();
}

Vec3 Transform::LocalEulerAngles() const {
    return ToEuler(localRotation_);
}

void Transform::SetLocalEulerAngles(const Vec3& degrees) {
    SetLocalRotation(Euler(degrees));
}

Vec3 Transform::Position() const {
    UpdateWorld();
    return worldPosition_;
}

Quat Transform::Rotation() const {
    UpdateWorld();
    return worldRotation_;
}

Vec3 Transform::LossyScale() const {
    UpdateWorld();
    return worldScale_;
}

// Under an unrotated parent at (10, 0, 0) with scale 2, world (16, 0, 0) is stored as local (3, 0,
// 0). On an axis where the parent's scale is 0, the local value becomes 0.
void Transform::SetPosition(const Vec3& position) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(position) : position);
}

// World rotation is parent times local, so the parent's inverse goes on the left to get the local
// part back.
void Transform::SetRotation(const Quat& rotation) {
    SetLocalRotation(parent_ ? Inverse(parent_->Rotation()) * rotation : rotation);
}

void Transform::SetPositionAndRotation(const Vec3& position, const Quat& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

Vec3 Transform::EulerAngles() const {
    return ToEuler(Rotation());
}

void Transform::SetEulerAngles(const Vec3& degrees) {
    SetRotation(Euler(degrees));
}

Vec3 Transform::Forward() const {
    return Rotation() * kVec3Forward;
}
Vec3 Transform::Right() const {
    return Rotation() * kVec3Right;
}
Vec3 Transform::Up() const {
    return Rotation() * kVec3Up;
}

void Transform::SetForward(const Vec3& direction) {
    SetRotation(LookRotation(direction, kVec3Up));
}

void Transform::LookAt(const Vec3& target, const Vec3& up) {
    SetRotation(LookRotation(target - Position(), up));
}

void Transform::Rotate(const Vec3& eulerDegrees, Space space) {
    Quat turn = Euler(eulerDegrees);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self) {
        SetLocalRotation(localRotation_ * turn);
    } else {
        SetRotation(turn * Rotation());
    }
}

void Transform::Rotate(const Vec3& axis, float angleDegrees, Space space) {
    Vec3 worldAxis = space == Space::Self ? TransformDirection(axis) : axis;
    SetRotation(AngleAxis(angleDegrees, worldAxis) * Rotation());
}

void Transform::RotateAround(const Vec3& point, const Vec3& axis, float angleDegrees) {
    Quat turn = AngleAxis(angleDegrees, axis);
    // The offset from the point is turned and added back: a half turn about y through the origin
    // takes (1, 0, 0) to (-1, 0, 0).
    SetPositionAndRotation(point + turn * (Position() - point), turn * Rotation());
}

void Transform::Translate(const Vec3& offset, Space space) {
    SetPosition(Position() + (space == Space::Self ? TransformDirection(offset) : offset));
}

Vec3 Transform::TransformPoint(const Vec3& localPoint) const {
    UpdateWorld();
    return worldPosition_ + worldRotation_ * (worldScale_ * localPoint);
}

Vec3 Transform::InverseTransformPoint(const Vec3& worldPoint) const {
    UpdateWorld();
    // Undoes TransformPoint in reverse order: translation, then rotation, then scale.
    return DivideOrZero(Inverse(worldRotation_) * (worldPoint - worldPosition_), worldScale_);
}

Vec3 Transform::TransformDirection(const Vec3& localDirection) const {
    return Rotation() * localDirection;
}

Vec3 Transform::InverseTransformDirection(const Vec3& worldDirection) const {
    return Inverse(Rotation()) * worldDirection;
}

const Mat4& Transform::LocalToWorld() const {
    UpdateWorld();
    return localToWorld_;
}

void Transform::SetParent(Transform* parent, bool keepWorldPlacement) {
    // Refuses a parent from the object's own subtree: the resulting loop would keep Root,
    // IsChildOf and UpdateWorld walking forever.
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(*this))) {
        return;
    }
    // Read while the old parent is still linked, since the world values depend on it. Reading also
    // clears the dirty flag, so MarkDirty below gets through to the watchers and children.
    Vec3 position = Position();
    Quat rotation = Rotation();
    Vec3 scale = LossyScale();
    DetachFromParent();
    parent_ = parent;
    if (parent_) {
        std::vector<Transform*>& siblings = parent_->children_;
        // A parent that takes a child mid-level (a floating amount on the pencil, a trail at
        // its end) seldom ends up with more than a few: make room for them with the first.
        if (siblings.capacity() < kChildRoom) {
            siblings.reserve(kChildRoom);
        }
        siblings.push_back(this);
    }
    if (keepWorldPlacement) {
        Vec3 parentScale = parent_ ? parent_->LossyScale() : kVec3One;
        localPosition_ = parent_ ? parent_->InverseTransformPoint(position) : position;
        localRotation_ = parent_ ? Inverse(parent_->Rotation()) * rotation : rotation;
        // A world scale of 6 under a parent of scale 2 becomes a local 3.
        localScale_ = DivideOrZero(scale, parentScale);
    }
    MarkDirty();
    gameObject_.OnParentChanged();
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->parent_) {
        t = t->parent_;
    }
    return *t;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &ancestor) {
            return true;
        }
    }
    return false;
}

int Transform::SiblingIndex() const {
    if (!parent_) {
        return 0;
    }
    auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) {
        return;
    }
    auto& siblings = parent_->children_;
    siblings.erase(siblings.begin() + SiblingIndex());
    // Clamped after the removal, when the list is one shorter: with four siblings, index 9 becomes
    // 3, the end. SetAsLastSibling relies on this, as it passes the full count.
    index = Clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (parent_) {
        SetSiblingIndex(static_cast<int>(parent_->children_.size()));
    }
}

// Tests the direct children before descending, then searches each child's subtree in turn, so a
// deep match under the first child wins over a shallower one under the second. A depth of 1 stops
// at the direct children; -1 counts away from 0 and so never hits the limit.
Transform* Transform::Find(const char* name, int depth) const {
    if (depth == 0) {
        return nullptr;
    }
    for (Transform* child : children_) {
        if (child->gameObject_.Name() == name) {
            return child;
        }
    }
    for (Transform* child : children_) {
        if (Transform* found = child->Find(name, depth - 1)) {
            return found;
        }
    }
    return nullptr;
}

void Transform::MarkDirty() {
    if (dirty_) {
        // Already dirty: the children were marked when this one was, and have not been
        // recomputed since (a child reads its parent first, which would clear this flag).
        return;
    }
    dirty_ = true;
    // The link is read after the call, so a watcher must not remove itself from inside
    // TransformMoved: that nulls its link and ends the walk before the watchers behind it.
    for (TransformWatcher* watcher = watchers_; watcher; watcher = watcher->nextWatcher_) {
        watcher->TransformMoved(*this);
    }
    for (Transform* child : children_) {
        child->MarkDirty();
    }
}

// The newest watcher goes first. As the link lives in the watcher, a watcher can be in only one
// transform's list at a time.
void Transform::AddWatcher(TransformWatcher& watcher) {
    watcher.nextWatcher_ = watchers_;
    watchers_ = &watcher;
}

void Transform::RemoveWatcher(TransformWatcher& watcher) {
    // Walks the links rather than the watchers, so the head of the list needs no special case. A
    // watcher that is not in the list changes nothing.
    for (TransformWatcher** link = &watchers_; *link; link = &(*link)->nextWatcher_) {
        if (*link == &watcher) {
            *link = watcher.nextWatcher_;
            watcher.nextWatcher_ = nullptr;
            return;
        }
    }
}

void Transform::UpdateWorld() const {
    if (!dirty_) {
        return;
    }
    if (parent_) {
        parent_->UpdateWorld();
        worldRotation_ = parent_->worldRotation_ * localRotation_;
        worldScale_ = parent_->worldScale_ * localScale_;
        worldPosition_ = parent_->worldPosition_ +
                         parent_->worldRotation_ * (parent_->worldScale_ * localPosition_);
    } else {
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
        worldPosition_ = localPosition_;
    }
    // Scale applies first, then rotation, then translation, so the matrix agrees with
    // TransformPoint.
    Mat4 m = glm::translate(Mat4(1.0f), worldPosition_) * glm::mat4_cast(worldRotation_);
    localToWorld_ = glm::scale(m, worldScale_);
    dirty_ = false;
}

// Only unlinks: local values and the dirty flag stay as they are, and SetParent marks the object
// afterwards.
void Transform::DetachFromParent() {
    if (!parent_) {
        return;
    }
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    parent_ = nullptr;
}

}  // namespace engine
