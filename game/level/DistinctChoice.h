#pragma once

#include <array>

#include "engine/core/Random.h"

namespace Tarnwick {

// Draws indices from 0 to N - 1 without repeating one: RandomRange(0, N) again until the index
// is not yet used. Allocates nothing.
template <int N>
class DistinctChoice {
public:
    bool Exhausted() const { return usedCount_ == N; }

    // The next unused index; only while not exhausted.
    int Next() {
        int index = engine::Random::RandomRange(0, N);
        while (used_[index]) {
            index = engine::Random::RandomRange(0, N);
        }
        used_[index] = true;
        ++usedCount_;
        return index;
    }

private:
    std::array<bool, N> used_{};
    int usedCount_ = 0;
};

}  // namespace Tarnwick
