#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;
class TransformWatcher;

// Where an object stands: local position, rotation and scale relative to its parent, and the
// world placement derived from them. Every game object has exactly one, as a member.
//
// World values are cached and recomputed on first read after the object or a parent moved.
class Transform {
public:
    explicit Transform(GameObject& owner) : gameObject_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return gameObject_; }

    // Local placement, relative to the parent (the world for a root).
    const Vec3& LocalPosition() const { return localPosition_; }
    const Quat& LocalRotation() const { return localRotation_; }
    const Vec3& LocalScale() const { return localScale_; }
    void SetLocalPosition(const Vec3& position);
    void SetLocalRotation(const Quat& rotation);
    void SetLocalScale(const Vec3& scale);
    Vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const Vec3& degrees);

    // World placement.
    Vec3 Position() const;
    Quat Rotation() const;
    // The world scale as the product of the scales up the tree (exact without skew).
    Vec3 LossyScale() const;
    void SetPosition(const Vec3& position);
    void SetRotation(const Quat& rotation);
    void SetPositionAndRotation(const Vec3& position, const Quat& rotation);
    Vec3 EulerAngles() const;
    void SetEulerAngles(const Vec3& degrees);

    // The object's axes in world space.
    Vec3 Forward() const;
    Vec3 Right() const;
    Vec3 Up() const;
    // Turns the object so its forward axis points along `direction` (world up stays up).
    void SetForward(const Vec3& direction);
    // Turns the object so its forward axis points at `target`.
    void LookAt(const Vec3& target, const Vec3& up = kVec3Up);

    // Rotates by Euler angles, about the object's own axes or the world's.
    enum class Space { Self, World };
    void Rotate(const Vec3& eulerDegrees, Space space = Space::Self);
    void Rotate(const Vec3& axis, float angleDegrees, Space space = Space::Self);
    // Rotates the object about the world-space axis through `point`, moving it along.
    void RotateAround(const Vec3& point, const Vec3& axis, float angleDegrees);
    void Translate(const Vec3& offset, Space space = Space::Self);

    // Conversions between this object's local space and the world.
    Vec3 TransformPoint(const Vec3& localPoint) const;
    Vec3 InverseTransformPoint(const Vec3& worldPoint) const;
    Vec3 TransformDirection(const Vec3& localDirection) const;
    Vec3 InverseTransformDirection(const Vec3& worldDirection) const;
    const Mat4& LocalToWorld() const;

    // The hierarchy. Re-parenting keeps the world placement by default; with
    // `keepWorldPlacement` false the local values stay and the world placement follows the new
    // parent. A null parent makes the object a root.
    Transform* Parent() const { return parent_; }
    void SetParent(Transform* parent, bool keepWorldPlacement = true);
    Transform& Root();
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Transform& GetChild(int index) const { return *children_[index]; }
    const std::vector<Transform*>& Children() const { return children_; }
    // Makes room for `count` children up front, for an object that takes children while a
    // level plays (the pencil and its floating amounts), so taking them does not grow the list.
    void ReserveChildren(std::size_t count) { children_.reserve(count); }
    bool IsChildOf(const Transform& ancestor) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    // The first child with this name, looking `depth` levels down (-1: the whole subtree).
    Transform* Find(const char* name, int depth = -1) const;

    // Watchers told when the world placement may have changed (see TransformWatcher). A
    // watcher is removed before it or this transform goes.
    void AddWatcher(TransformWatcher& watcher);
    void RemoveWatcher(TransformWatcher& watcher);

private:
    friend class Engine;

    void MarkDirty();
    void UpdateWorld() const;
    void DetachFromParent();

    GameObject& gameObject_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    TransformWatcher* watchers_ = nullptr;

    Vec3 localPosition_{0, 0, 0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1, 1, 1};

    mutable bool dirty_ = false;
    mutable Vec3 worldPosition_{0, 0, 0};
    mutable Quat worldRotation_{1, 0, 0, 0};
    mutable Vec3 worldScale_{1, 1, 1};
    mutable Mat4 localToWorld_{1.0f};
};

}  // namespace engine
