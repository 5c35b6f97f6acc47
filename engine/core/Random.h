#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

// The one source of random draws for the whole program (xoshiro128**). Seed it to replay a run.
class Random {
public:
    static void Seed(uint64_t seed);
    // An integer in [min, max): max is excluded, and min comes back when max <= min.
    static int RandomRange(int min, int max);
    // A float in [min, max], both ends included.
    static float RandomRange(float min, float max);
    // A uniform float in [0, 1], both ends included.
    static float Value();
    // A point inside (or on) the unit sphere.
    static Vec3 InsideUnitSphere();
    // A direction of length 1.
    static Vec3 OnUnitSphere();
    // The next raw 32 random bits.
    static uint32_t NextBits();
};

}  // namespace engine
