#pragma once

#include <cstddef>

namespace engine {

// Where Bullet's memory comes from. Bullet allocates in the middle of a step: a body entering
// the world gets a broadphase proxy and tree nodes, two bodies starting to touch get a
// collision algorithm with its own lists and pair cache, contact manifolds are gathered into
// arrays. All of it is taken here from size classes of blocks on free lists, so what Bullet
// frees is used again for what it makes next, and blocks are made ahead, when the first
// physics world is made, for what a level's busiest moments hold at once. Nothing is handed
// back to the system.
//
// Bullet's allocator hook is process-wide, so this heap is too: installed before the first
// Bullet object exists and kept for the rest of the run (objects may outlive their world).
class BulletHeap {
public:
    // Makes the heap Bullet's allocator, with its blocks made ahead; later calls do nothing.
    static void Install();

    struct Stats {
        std::size_t blocksMade = 0;  // blocks taken from the system, ahead or later
        std::size_t blocksInUse = 0;
        std::size_t largeInUse = 0;  // allocations above the largest class, from the system
    };
    static Stats GetStats();
};

}  // namespace engine
