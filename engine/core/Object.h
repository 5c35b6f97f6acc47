#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// The identity of a live engine object: a slot in the handle table plus the slot's version.
// When an object dies its slot's version moves on, so an old id no longer finds it.
struct ObjectId {
    uint32_t slot = 0;
    uint32_t version = 0;
    bool operator==(const ObjectId&) const = default;
};

// Base of every engine object that others may hold on to (game objects and components).
// It registers itself in the handle table for its whole life; `Ref<T>` looks it up there.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId Id() const { return id_; }

    // The live object with this id, or nullptr once it has been destroyed.
    static Object* Find(ObjectId id);

protected:
    // Handles stop finding this object from now on, though its memory lives a little longer
    // (the engine frees destroyed objects at the end of the frame, so that code still running
    // inside one of their calls never touches freed memory).
    void Retire();

private:
    ObjectId id_;
    bool retired_ = false;
};

// A handle to an object that may be destroyed while the handle is kept: it says nullptr
// instead of pointing at freed memory. Only used on the main thread.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* object) : id_(object ? object->Id() : ObjectId{}), set_(object != nullptr) {}
    Ref(T& object) : Ref(&object) {}

    T* Get() const { return set_ ? static_cast<T*>(Object::Find(id_)) : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsAlive() const { return Get() != nullptr; }
    void Reset() { set_ = false; }
    bool operator==(const Ref& other) const {
        return set_ == other.set_ && (!set_ || id_ == other.id_);
    }

private:
    ObjectId id_;
    bool set_ = false;
};

}  // namespace engine
