#include "engine/physics/BroadPhaseGrid.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace engine {

namespace {

// Room made at the first build, so that a level's colliders coming and going do not grow the
// arrays while it runs.
constexpr std::size_t kReservedPlacements = 4096;
constexpr std::size_t kReservedLarge = 64;

// Far-away boxes (or a stray infinity) are clamped onto the grid's edge: still found, only
// sharing buckets with more.
int CellOf(float coordinate, float inverseCell) {
    float cell = std::floor(coordinate * inverseCell);
    return static_cast<int>(std::clamp(cell, -1.0e6f, 1.0e6f));
}

}  // namespace

void BroadPhaseGrid::Reserve() {
    if (placed_.capacity() == 0) {
        placed_.reserve(kReservedPlacements);
        ids_.reserve(kReservedPlacements);
        starts_.reserve(kReservedPlacements + 1);
        large_.reserve(kReservedLarge);
    }
}

void BroadPhaseGrid::Begin(float cellSize) {
    Reserve();
    inverseCell_ = 1.0f / cellSize;
    placed_.clear();
    large_.clear();
}

void BroadPhaseGrid::Add(uint32_t id, const Aabb& box) {
    CellRange range = RangeOf(box);
    if (range.Count() > kMaxCellsPerBox) {
        large_.push_back(id);
        return;
    }
    for (int x = range.min[0]; x <= range.max[0]; ++x) {
        for (int y = range.min[1]; y <= range.max[1]; ++y) {
            for (int z = range.min[2]; z <= range.max[2]; ++z) {
                // The whole hash: Finish masks it once the bucket count is known.
                placed_.push_back({HashOf(x, y, z), id});
            }
        }
    }
}

void BroadPhaseGrid::Finish() {
    // About two buckets per placement keeps unrelated cells from sharing a bucket.
    std::size_t buckets = std::bit_ceil(std::max<std::size_t>(64, 2 * placed_.size()));
    bucketMask_ = static_cast<uint32_t>(buckets - 1);
    starts_.assign(buckets + 1, 0);
    for (Placed& placed : placed_) {
        placed.bucket &= bucketMask_;
        ++starts_[placed.bucket];
    }
    // Each bucket's end, then filled from its end back to its start.
    for (std::size_t b = 1; b < buckets; ++b) {
        starts_[b] += starts_[b - 1];
    }
    starts_[buckets] = static_cast<uint32_t>(placed_.size());
    ids_.resize(placed_.size());
    for (const Placed& placed : placed_) {
        ids_[--starts_[placed.bucket]] = placed.id;
    }
}

BroadPhaseGrid::CellRange BroadPhaseGrid::RangeOf(const Aabb& box) const {
    CellRange range;
    for (int axis = 0; axis < 3; ++axis) {
        range.min[axis] = CellOf(box.min[axis], inverseCell_);
        range.max[axis] = std::max(range.min[axis], CellOf(box.max[axis], inverseCell_));
    }
    return range;
}

uint32_t BroadPhaseGrid::HashOf(int x, int y, int z) {
    return static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u ^
           static_cast<uint32_t>(z) * 83492791u;
}

}  // namespace engine
