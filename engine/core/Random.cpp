/*
 * Turns the 32-bit outputs of one shared generator into bounded integers, floats and points. Below
 * maps raw bits to a range, Value builds on Below, and the float range and sphere draws build on
 * Value. They advance the same state, so an extra draw in one place changes what later calls
 * return. Without Seed, a run starts from the fixed initial state.
 */
#include "engine/core/Random.h"

#include <algorithm>
#include <array>

namespace engine {

namespace {

uint32_t RotateLeft(uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

struct Xoshiro128 {
    std::array<uint32_t, 4> state{0x9e3779b9u, 0x243f6a88u, 0xb7e15162u, 0x85a308d3u};

    void Seed(uint64_t seed) {
        // splitmix64 spreads any seed, 0 included, over the whole state.
        for (std::size_t i = 0; i < state.size(); i += 2) {
            seed += 0x9e3779b97f4a7c15ull;
            uint64_t z = seed;
            z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
            z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
            z ^= z >> 31;
            state[i] = static_cast<uint32_t>(z);
            state[i + 1] = static_cast<uint32_t>(z >> 32);
        }
    }

    uint32_t Next() {
        uint32_t result = RotateLeft(state[1] * 5, 7) * 9;
        uint32_t t = state[1] << 9;
        state[2] ^= state[0];
        state[3] ^= state[1];
        state[1] ^= state[2];
        state[0] ^= state[3];
        state[2] ^= t;
        state[3] = RotateLeft(state[3], 11);
        return result;
    }
};

Xoshiro128& Source() {
    static Xoshiro128 source;
    return source;
}

// An unbiased integer in [0, bound), bound > 0 (Lemire's multiply-and-reject).
uint32_t Below(uint32_t bound) {
    uint64_t product = static_cast<uint64_t>(Source().Next()) * bound;
    auto low = static_cast<uint32_t>(product);
    if (low < bound) {
        // This is 2^32 mod bound, which is less than bound, so a low half of at least bound needs
        // no division. For bound 6 it is 4: products whose low half is 0 to 3 are redrawn, which
        // leaves the results equally likely.
        uint32_t threshold = (0u - bound) % bound;
        while (low < threshold) {
            product = static_cast<uint64_t>(Source().Next()) * bound;
            low = static_cast<uint32_t>(product);
        }
    }
    return static_cast<uint32_t>(product >> 32);
}

}  // namespace

void Random::Seed(uint64_t seed) {
    Source().Seed(seed);
}

uint32_t Random::NextBits() {
    return Source().Next();
}

int Random::RandomRange(int min, int max) {
    if (max <= min) {
        return min;
    }
    // Widened first because max - min can overflow an int; the widest span, 2^32 - 1, still fits
    // uint32_t.
    auto span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
    return static_cast<int>(static_cast<int64_t>(min) + Below(span));
}

// 2^24 + 1 evenly spaced values from 0 to 1, so both ends can come up.
float Random::Value() {
    // A float holds every integer up to 2^24 exactly, so the draw converts without rounding.
    constexpr uint32_t kSteps = 1u << 24;
    return static_cast<float>(Below(kSteps + 1)) / static_cast<float>(kSteps);
}

float Random::RandomRange(float min, float max) {
    float value = min + (max - min) * Value();
    // Rounding can carry the sum just past an end; ordering the ends also lets min exceed max.
    return Clamp(value, std::min(min, max), std::max(min, max));
}

Vec3 Random::InsideUnitSphere() {
    while (true) {
        Vec3 p{RandomRange(-1.0f, 1.0f), RandomRange(-1.0f, 1.0f), RandomRange(-1.0f, 1.0f)};
        if (glm::dot(p, p) <= 1.0f) {
            return p;
        }
    }
}

Vec3 Random::OnUnitSphere() {
    while (true) {
        Vec3 p = InsideUnitSphere();
        float length = glm::length(p);
        // Dividing by a length near zero would magnify rounding error, and zero itself has no
        // direction.
        if (length > 1e-3f) {
            return p / length;
        }
    }
}

}  // namespace engine
