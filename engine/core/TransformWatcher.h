#pragma once

namespace engine {

class Transform;

// Something that needs to know when a transform's world placement may have changed, so that
// it re-reads only what moved instead of comparing every placement it keeps (the physics world
// watches its colliders' objects this way). Added with Transform::AddWatcher.
//
// The notice comes when the placement goes from read to changed: the transform or a parent
// moved after the world placement was last read, by anyone. Further moves before the next
// read send no notice, so a watcher reads the placement when it acts on the notice, not when
// it is told.
class TransformWatcher {
public:
    virtual void TransformMoved(const Transform& transform) = 0;

protected:
    TransformWatcher() = default;
    ~TransformWatcher() = default;
    TransformWatcher(const TransformWatcher&) = delete;
    TransformWatcher& operator=(const TransformWatcher&) = delete;

private:
    friend class Transform;
    // The transform's watchers form a list through the watchers themselves: no allocation.
    TransformWatcher* nextWatcher_ = nullptr;
};

}  // namespace engine
