#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/ConvexShape.h"

namespace engine {

// A uniform grid over boxes, hashed into buckets: what the physics world looks through first
// so that a query weighs only the colliders near its volume. Built in one go from the boxes of
// one layer (Begin, Add for each, Finish); a box is found by any query box it may overlap,
// together with whatever else shares its buckets, so callers test the candidates themselves
// and skip repeats (a box lies in several cells). Once the arrays have grown to a layer's
// size, building and querying allocate nothing.
class BroadPhaseGrid {
public:
    // Makes the arrays' room ahead (the first build does it otherwise).
    void Reserve();
    // Starts a new build with cells `cellSize` wide.
    void Begin(float cellSize);
    void Add(uint32_t id, const Aabb& box);
    void Finish();

    // Calls visit(id) for each box that may overlap `box`. Returns false, visiting nothing,
    // when the box covers so many cells that walking every box is cheaper.
    template <class Visit>
    bool Query(const Aabb& box, Visit&& visit) const {
        CellRange range = RangeOf(box);
        if (range.Count() > kMaxQueryCells) {
            return false;
        }
        for (int x = range.min[0]; x <= range.max[0]; ++x) {
            for (int y = range.min[1]; y <= range.max[1]; ++y) {
                for (int z = range.min[2]; z <= range.max[2]; ++z) {
                    uint32_t bucket = HashOf(x, y, z) & bucketMask_;
                    for (uint32_t i = starts_[bucket]; i < starts_[bucket + 1]; ++i) {
                        visit(ids_[i]);
                    }
                }
            }
        }
        for (uint32_t id : large_) {
            visit(id);
        }
        return true;
    }

private:
    // Boxes over this many cells are kept in a list every query walks (a long platform).
    static constexpr int64_t kMaxCellsPerBox = 64;
    static constexpr int64_t kMaxQueryCells = 256;

    struct CellRange {
        int min[3];
        int max[3];
        int64_t Count() const {
            return int64_t(max[0] - min[0] + 1) * (max[1] - min[1] + 1) * (max[2] - min[2] + 1);
        }
    };
    struct Placed {
        uint32_t bucket;
        uint32_t id;
    };

    CellRange RangeOf(const Aabb& box) const;
    static uint32_t HashOf(int x, int y, int z);

    float inverseCell_ = 1.0f;
    uint32_t bucketMask_ = 0;  // until the first build: one empty bucket
    std::vector<Placed> placed_;
    std::vector<uint32_t> starts_{0, 0};  // bucket b holds ids_[starts_[b]] to ids_[starts_[b+1]]
    std::vector<uint32_t> ids_;
    std::vector<uint32_t> large_;
};

}  // namespace engine
