/*
 * Turns an animation's progress into eased progress. MatchedLerpType picks a curve by its LerpType
 * and passes the progress through it. The cubic and higher ease-out curves measure back from the
 * end through u = t - 1, and the elastic ones share ElasticWave. Nothing here keeps state, so
 * calls may come in any order.
 */
#include "game/ui/EasyType.h"

#include <cmath>

namespace Tarnwick {

namespace {

// The elastic curves: factor and sine argument come in single precision, the wave itself is
// evaluated in double precision and rounded to single precision once.
float ElasticWave(float factor, float angle, double offset) {
    return static_cast<float>(static_cast<double>(factor) * std::sin(static_cast<double>(angle)) +
                              offset);
}

}  // namespace

float EasyType::Liner(float t) {
    return t;
}

float EasyType::EaseInQuad(float t) {
    return t * t;
}

float EasyType::EaseOutQuad(float t) {
    return t * (2.0f - t);
}

float EasyType::EaseInOutQuad(float t) {
    if (t < 0.5f) {
        return 2.0f * t * t;
    }
    // Joins the first half at t = 0.5, where both formulas give 0.5; at t = 0.75 this is -1 + 2.5
    // * 0.75 = 0.875.
    return -1.0f + (4.0f - 2.0f * t) * t;
}

float EasyType::EaseInCubic(float t) {
    return t * t * t;
}

float EasyType::EaseOutCubic(float t) {
    // u runs from -1 to 0. An odd power keeps its minus sign, so it is added to 1: t = 0.5 gives
    // -0.125 + 1 = 0.875.
    const float u = t - 1.0f;
    return u * u * u + 1.0f;
}

float EasyType::EaseInOutCubic(float t) {
    if (t < 0.5f) {
        return 4.0f * t * t * t;
    }
    return (t - 1.0f) * (2.0f * t - 2.0f) * (2.0f * t - 2.0f) + 1.0f;
}

float EasyType::EaseInQuart(float t) {
    return t * t * t * t;
}

float EasyType::EaseOutQuart(float t) {
    const float u = t - 1.0f;
    // An even power loses the minus sign of u, so it is subtracted here: t = 0.5 gives 1 - 0.0625
    // = 0.9375.
    return 1.0f - u * u * u * u;
}

float EasyType::EaseInOutQuart(float t) {
    if (t < 0.5f) {
        return 8.0f * t * t * t * t;
    }
    const float u = t - 1.0f;
    return 1.0f - 8.0f * u * u * u * u;
}

float EasyType::EaseInQuint(float t) {
    return t * t * t * t * t;
}

float EasyType::EaseOutQuint(float t) {
    const float u = t - 1.0f;
    return 1.0f + u * u * u * u * u;
}

float EasyType::EaseInOutQuint(float t) {
    if (t < 0.5f) {
        return 16.0f * t * t * t * t * t;
    }
    const float u = t - 1.0f;
    return 1.0f + 16.0f * u * u * u * u * u;
}

float EasyType::EaseInElastic(float t) {
    // The factor is 0 at t = 1, which leaves the offset 1 as the end value; toward t = 0 the
    // product nears -1 and the curve nears 0.
    return ElasticWave(0.04f - 0.04f / t, 25.0f * t, 1.0);
}

float EasyType::EaseOutElastic(float t) {
    const float u = t - 1.0f;
    return ElasticWave(0.04f * t / u, 25.0f * u, 0.0);
}

float EasyType::EaseInOutElastic(float t) {
    // v is the signed distance from the middle. Both halves near 0.5 as v nears 0, and their
    // factors vanish at v = -0.5 and v = 0.5, giving 0 and 1.
    const float v = t - 0.5f;
    if (v < 0.0f) {
        return ElasticWave(0.02f + 0.01f / v, 50.0f * v, 0.0);
    }
    return ElasticWave(0.02f - 0.01f / v, 50.0f * v, 1.0);
}

float EasyType::MatchedLerpType(LerpType lerpType, float t) {
    switch (lerpType) {
        case LerpType::Liner:
            return Liner(t);
        case LerpType::EaseInQuad:
            return EaseInQuad(t);
        case LerpType::EaseOutQuad:
            return EaseOutQuad(t);
        case LerpType::EaseInOutQuad:
            return EaseInOutQuad(t);
        case LerpType::EaseInCubic:
            return EaseInCubic(t);
        case LerpType::EaseOutCubic:
            return EaseOutCubic(t);
        case LerpType::EaseInOutCubic:
            return EaseInOutCubic(t);
        case LerpType::EaseInQuart:
            return EaseInQuart(t);
        case LerpType::EaseOutQuart:
            return EaseOutQuart(t);
        case LerpType::EaseInOutQuart:
            return EaseInOutQuart(t);
        case LerpType::EaseInQuint:
            return EaseInQuint(t);
        case LerpType::EaseOutQuint:
            return EaseOutQuint(t);
        case LerpType::EaseInOutQuint:
            return EaseInOutQuint(t);
        case LerpType::EaseInElastic:
            return EaseInElastic(t);
        case LerpType::EaseOutElastic:
            return EaseOutElastic(t);
        case LerpType::EaseInOutElastic:
            return EaseInOutElastic(t);
    }
    // Reached when no case matches, so a LerpType added without a case above runs as a straight
    // line.
    return t;
}

}  // namespace Tarnwick
