/*
 * Pins the easing curves down by number, both through EasyType::MatchedLerpType, which picks a
 * curve by LerpType, and through the curves' own functions. The tests are table driven: a row
 * names a type and the value it must return, and a loop compares. Values are compared exactly
 * except in two elastic checks, so a change in the order or precision of the arithmetic can fail a
 * test even where the curve looks the same.
 */
#include "game/ui/EasyType.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace Tarnwick {
namespace {

struct CurveSamples {
    LerpType type;
    std::string name;
    // The curve at t = 0, 1/4, 1/2, 3/4 and 1. Dyadic inputs keep every product exact in
    // single precision, so the values are compared bit for bit.
    float values[5];
};

// An ease-out value is one minus the ease-in value at the mirrored point: EaseInCubic at 3/4 is
// 0.421875, so EaseOutCubic at 1/4 is 0.578125. An in-out curve squeezes the ease-in into its
// first half: EaseInOutQuad at 1/4 is half of EaseInQuad at 1/2, 0.25 / 2 = 0.125.
const CurveSamples kPolynomialCurves[] = {
    {LerpType::EaseInQuad, "EaseInQuad", {0.0f, 0.0625f, 0.25f, 0.5625f, 1.0f}},
    {LerpType::EaseOutQuad, "EaseOutQuad", {0.0f, 0.4375f, 0.75f, 0.9375f, 1.0f}},
    {LerpType::EaseInOutQuad, "EaseInOutQuad", {0.0f, 0.125f, 0.5f, 0.875f, 1.0f}},
    {LerpType::EaseInCubic, "EaseInCubic", {0.0f, 0.015625f, 0.125f, 0.421875f, 1.0f}},
    {LerpType::EaseOutCubic, "EaseOutCubic", {0.0f, 0.578125f, 0.875f, 0.984375f, 1.0f}},
    {LerpType::EaseInOutCubic, "EaseInOutCubic", {0.0f, 0.0625f, 0.5f, 0.9375f, 1.0f}},
    {LerpType::EaseInQuart, "EaseInQuart", {0.0f, 0.00390625f, 0.0625f, 0.31640625f, 1.0f}},
    {LerpType::EaseOutQuart, "EaseOutQuart", {0.0f, 0.68359375f, 0.9375f, 0.99609375f, 1.0f}},
    {LerpType::EaseInOutQuart, "EaseInOutQuart", {0.0f, 0.03125f, 0.5f, 0.96875f, 1.0f}},
    {LerpType::EaseInQuint, "EaseInQuint", {0.0f, 0.0009765625f, 0.03125f, 0.2373046875f, 1.0f}},
    {LerpType::EaseOutQuint, "EaseOutQuint", {0.0f, 0.7626953125f, 0.96875f, 0.9990234375f, 1.0f}},
    {LerpType::EaseInOutQuint, "EaseInOutQuint", {0.0f, 0.015625f, 0.5f, 0.984375f, 1.0f}},
};

TEST(EasyTypeTest, PolynomialCurvesHitTheirTableValues) {
    for (const CurveSamples& curve : kPolynomialCurves) {
        for (int i = 0; i < 5; ++i) {
            const float t = static_cast<float>(i) / 4.0f;
            EXPECT_EQ(EasyType::MatchedLerpType(curve.type, t), curve.values[i])
                << curve.name << " at t = " << t;
        }
    }
}

TEST(EasyTypeTest, NamedCurvesAgreeWithTheSelector) {
    using Curve = float (*)(float);
    const struct {
        LerpType type;
        Curve curve;
    } kCurves[] = {
        {LerpType::EaseInQuad, EasyType::EaseInQuad},
        {LerpType::EaseOutQuad, EasyType::EaseOutQuad},
        {LerpType::EaseInOutQuad, EasyType::EaseInOutQuad},
        {LerpType::EaseInCubic, EasyType::EaseInCubic},
        {LerpType::EaseOutCubic, EasyType::EaseOutCubic},
        {LerpType::EaseInOutCubic, EasyType::EaseInOutCubic},
        {LerpType::EaseInQuart, EasyType::EaseInQuart},
        {LerpType::EaseOutQuart, EasyType::EaseOutQuart},
        {LerpType::EaseInOutQuart, EasyType::EaseInOutQuart},
        {LerpType::EaseInQuint, EasyType::EaseInQuint},
        {LerpType::EaseOutQuint, EasyType::EaseOutQuint},
        {LerpType::EaseInOutQuint, EasyType::EaseInOutQuint},
        {LerpType::EaseInElastic, EasyType::EaseInElastic},
        {LerpType::EaseOutElastic, EasyType::EaseOutElastic},
        {LerpType::EaseInOutElastic, EasyType::EaseInOutElastic},
    };
    for (const auto& entry : kCurves) {
        // These points are not dyadic, so the two calls match only if they round alike. They also
        // keep clear of 0, 0.5 and 1, where an elastic curve can be NaN, which equals nothing, not
        // even itself.
        for (float t : {0.1f, 0.3f, 0.7f, 0.9f}) {
            EXPECT_EQ(EasyType::MatchedLerpType(entry.type, t), entry.curve(t))
                << "curve " << static_cast<int>(entry.type) << " at t = " << t;
        }
    }
}

// Each in-out curve switches halves with a strict test: 0.5 itself belongs to the second half,
// and the points just around it follow their own half's formula.
TEST(EasyTypeTest, InOutCurvesSwitchHalvesAtOneHalf) {
    // The outer two values of a row add up to 1, as the second half mirrors the first: for the
    // quad curve, 2 * 0.375 * 0.375 = 0.28125 and 1 - 0.28125 = 0.71875.
    const struct {
        LerpType type;
        float atThreeEighths;
        float atOneHalf;
        float atFiveEighths;
    } kCases[] = {
        {LerpType::EaseInOutQuad, 0.28125f, 0.5f, 0.71875f},
        {LerpType::EaseInOutCubic, 0.2109375f, 0.5f, 0.7890625f},
        {LerpType::EaseInOutQuart, 0.158203125f, 0.5f, 0.841796875f},
        {LerpType::EaseInOutQuint, 0.11865234375f, 0.5f, 0.88134765625f},
    };
    for (const auto& c : kCases) {
        const int type = static_cast<int>(c.type);
        EXPECT_EQ(EasyType::MatchedLerpType(c.type, 0.375f), c.atThreeEighths) << type;
        EXPECT_EQ(EasyType::MatchedLerpType(c.type, 0.5f), c.atOneHalf) << type;
        EXPECT_EQ(EasyType::MatchedLerpType(c.type, 0.625f), c.atFiveEighths) << type;
    }
    // The elastic curve is NaN at 0.5 itself, so it is sampled a hundredth to either side; the two
    // results again add up to 1.
    EXPECT_FLOAT_EQ(EasyType::EaseInOutElastic(0.49f), 0.46983707f);
    EXPECT_FLOAT_EQ(EasyType::EaseInOutElastic(0.51f), 0.53016293f);
}

// The formulas run on past the ends, so a caller that needs a bounded result has to limit its
// progress first. EaseOutQuad at 1.5 is 1 - 0.5 * 0.5 = 0.75, already back below its peak.
TEST(EasyTypeTest, CurvesDoNotClampTheirProgress) {
    EXPECT_EQ(EasyType::EaseOutQuad(1.5f), 0.75f);
    EXPECT_EQ(EasyType::EaseInQuad(-0.5f), 0.25f);
    EXPECT_EQ(EasyType::EaseOutQuart(2.0f), 0.0f);
    EXPECT_EQ(EasyType::Liner(1.25f), 1.25f);
}

// The elastic curves take their sine in double precision and round once; a sine taken in
// single precision lands one step away at these points.
TEST(EasyTypeTest, ElasticCurvesRoundOnceFromDoublePrecision) {
    // Nine significant digits are enough to name one single-precision value, so these decimals can
    // be compared with EXPECT_EQ.
    const struct {
        LerpType type;
        float t;
        float expected;
    } kCases[] = {
        {LerpType::EaseInElastic, 0.1f, 0.784550011f},
        {LerpType::EaseInElastic, 0.3f, 0.912453353f},
        {LerpType::EaseInElastic, 0.6f, 0.982659042f},
        {LerpType::EaseInElastic, 1.0f, 1.0f},
        {LerpType::EaseOutElastic, 0.0f, 0.0f},
        {LerpType::EaseOutElastic, 0.3f, -0.0167250186f},
        {LerpType::EaseOutElastic, 0.9f, 0.215449765f},
        {LerpType::EaseInOutElastic, 0.0f, 0.0f},
        {LerpType::EaseInOutElastic, 0.25f, -0.00132643792f},
        {LerpType::EaseInOutElastic, 0.49f, 0.46983707f},
        {LerpType::EaseInOutElastic, 0.6f, 1.07671392f},
        {LerpType::EaseInOutElastic, 1.0f, 1.0f},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(EasyType::MatchedLerpType(c.type, c.t), c.expected)
            << "curve " << static_cast<int>(c.type) << " at t = " << c.t;
    }
}

// Ease-in has no value at its start, ease-out at its end and in-out in its middle. The check needs
// std::isnan because EXPECT_EQ fails even between two NaNs.
TEST(EasyTypeTest, ElasticCurvesAreNotANumberAtTheirRestPoint) {
    EXPECT_TRUE(std::isnan(EasyType::EaseInElastic(0.0f)));
    EXPECT_TRUE(std::isnan(EasyType::EaseOutElastic(1.0f)));
    EXPECT_TRUE(std::isnan(EasyType::EaseInOutElastic(0.5f)));
    EXPECT_TRUE(std::isnan(EasyType::MatchedLerpType(LerpType::EaseInOutElastic, 0.5f)));
}

TEST(EasyTypeTest, LinerAndUnknownTypesLeaveTheProgressUnchanged) {
    // The casts build values with no curve behind them. The selector answers them as it does
    // Liner, with t itself, also for t outside 0 to 1.
    const LerpType kTypes[] = {LerpType::Liner, static_cast<LerpType>(16),
                               static_cast<LerpType>(-1), static_cast<LerpType>(1000)};
    for (LerpType type : kTypes) {
        for (float t : {-0.5f, 0.0f, 0.3f, 0.5f, 1.0f, 2.0f}) {
            EXPECT_EQ(EasyType::MatchedLerpType(type, t), t)
                << "type " << static_cast<int>(type) << " at t = " << t;
        }
    }
}

}  // namespace
}  // namespace Tarnwick
