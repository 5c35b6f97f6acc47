/*
 * Draws many numbers from the shared static generator and checks that each stays within its
 * bounds. Every test seeds the generator first, so its draws do not depend on which tests ran
 * before and a failure can be repeated. Small integer ranges are also checked for full coverage,
 * and equal seeds for equal sequences.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.h"

using namespace engine;

namespace {

struct IntRangeCase {
    int min, max;
};

class IntRangeTest : public ::testing::TestWithParam<IntRangeCase> {};

TEST_P(IntRangeTest, StaysInsideWithMaxExcluded) {
    const IntRangeCase& c = GetParam();
    Random::Seed(7);
    std::set<int> seen;
    for (int i = 0; i < 5000; ++i) {
        int value = Random::RandomRange(c.min, c.max);
        // An empty or reversed range gives min: (5, 5) yields 5 and (9, 2) yields 9.
        if (c.max <= c.min) {
            ASSERT_EQ(value, c.min);
        } else {
            ASSERT_GE(value, c.min);
            ASSERT_LT(value, c.max);
        }
        seen.insert(value);
    }
    // Widened before subtracting, because the largest case spans 4294967294, which does not fit in
    // an int.
    int64_t span = static_cast<int64_t>(c.max) - c.min;
    // Coverage is asked only of small ranges: 5000 draws over 20 values are about 250 each, so a
    // missing value is no accident.
    if (span > 0 && span <= 20) {
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(span)) << "every value comes up";
    }
}

INSTANTIATE_TEST_SUITE_P(Ranges, IntRangeTest,
                         ::testing::Values(IntRangeCase{0, 1}, IntRangeCase{0, 4},
                                           IntRangeCase{-3, 3}, IntRangeCase{5, 5},
                                           IntRangeCase{9, 2},
                                           IntRangeCase{-2147483647, 2147483647},
                                           IntRangeCase{0, 20}));

TEST(RandomTest, FloatRangeIncludesBothEnds) {
    Random::Seed(1);
    for (int i = 0; i < 10000; ++i) {
        float value = Random::RandomRange(-2.0f, 3.0f);
        ASSERT_GE(value, -2.0f);
        ASSERT_LE(value, 3.0f);
        float unit = Random::Value();
        ASSERT_GE(unit, 0.0f);
        ASSERT_LE(unit, 1.0f);
    }
    // With both ends included, equal ends leave exactly one possible result.
    EXPECT_EQ(Random::RandomRange(4.0f, 4.0f), 4.0f);
}

TEST(RandomTest, SeedReplaysTheSameDraws) {
    Random::Seed(42);
    std::vector<uint32_t> first;
    for (int i = 0; i < 16; ++i) {
        first.push_back(Random::NextBits());
    }
    Random::Seed(42);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(Random::NextBits(), first[i]);
    }
    Random::Seed(43);
    EXPECT_NE(Random::NextBits(), first[0]);
}

TEST(RandomTest, InsideUnitSphereStaysInside) {
    Random::Seed(3);
    float longest = 0;
    for (int i = 0; i < 2000; ++i) {
        float length = Length(Random::InsideUnitSphere());
        ASSERT_LE(length, 1.0f + 1e-6f);
        longest = std::max(longest, length);
        ASSERT_NEAR(Length(Random::OnUnitSphere()), 1.0f, 1e-5f);
    }
    // Without this, a generator that returned only points near the centre would pass.
    EXPECT_GT(longest, 0.9f);
}

}  // namespace
