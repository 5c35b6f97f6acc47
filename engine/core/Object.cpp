/*
 * Maps ids to live objects through one table: construction takes a slot, Retire or destruction
 * gives it back, and Find compares versions before returning a pointer.
 */
#include "engine/core/Object.h"

namespace engine {

namespace {

struct Slot {
    Object* object = nullptr;
    // Starts at 1, so a default ObjectId, whose version is 0, does not match a fresh slot.
    uint32_t version = 1;
};

// The handle table. Slots are reused; a reused slot has a new version, so stale ids fail.
struct HandleTable {
    std::vector<Slot> slots;
    std::vector<uint32_t> freeSlots;

    ObjectId Add(Object* object) {
        uint32_t index;
        if (!freeSlots.empty()) {
            index = freeSlots.back();
            freeSlots.pop_back();
        } else {
            index = static_cast<uint32_t>(slots.size());
            slots.push_back({});
        }
        slots[index].object = object;
        return {index, slots[index].version};
    }

    void Remove(ObjectId id) {
        Slot& slot = slots[id.slot];
        slot.object = nullptr;
        // An id {3, 1} stops matching once slot 3 moves to version 2, even after another object
        // takes the slot.
        ++slot.version;
        freeSlots.push_back(id.slot);
    }

    Object* Find(ObjectId id) const {
        if (id.slot >= slots.size()) {
            return nullptr;
        }
        const Slot& slot = slots[id.slot];
        return slot.version == id.version ? slot.object : nullptr;
    }
};

HandleTable& Table() {
    static HandleTable table;
    return table;
}

}  // namespace

Object::Object() : id_(Table().Add(this)) {}

Object::~Object() {
    Retire();
}

void Object::Retire() {
    // The destructor calls this again after an early Retire; a second Remove would free the slot
    // twice.
    if (!retired_) {
        retired_ = true;
        Table().Remove(id_);
    }
}

Object* Object::Find(ObjectId id) {
    return Table().Find(id);
}

}  // namespace engine
