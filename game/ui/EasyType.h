#pragma once

namespace Tarnwick {

// The easing curves, numbered as stored with animations and as MatchedLerpType expects.
// "Liner" is the straight line. Any other number (say 16 or -1) also means "no easing".
enum class LerpType : int {
    Liner,
    EaseInQuad,
    EaseOutQuad,
    EaseInOutQuad,
    EaseInCubic,
    EaseOutCubic,
    EaseInOutCubic,
    EaseInQuart,
    EaseOutQuart,
    EaseInOutQuart,
    EaseInQuint,
    EaseOutQuint,
    EaseInOutQuint,
    EaseInElastic,
    EaseOutElastic,
    EaseInOutElastic,
};

// Easing curves that every timed animation passes its progress through.
//
// `t` is the progress, meant to lie in [0, 1]. The curves do not clamp it: limit the progress
// to 1 before the call, or clamp the result. The in-out curves switch halves with a strict
// test, so t = 0.5 already takes the second half. All arithmetic is single precision, except
// that the elastic curves take the sine, the product and the final sum in double precision
// and round once at the end.
//
// The elastic curves divide by their distance from a rest point, so they are NaN exactly
// there: EaseInElastic(0), EaseOutElastic(1) and EaseInOutElastic(0.5).
class EasyType {
public:
    static float Liner(float t);
    static float EaseInQuad(float t);
    static float EaseOutQuad(float t);
    static float EaseInOutQuad(float t);
    static float EaseInCubic(float t);
    static float EaseOutCubic(float t);
    static float EaseInOutCubic(float t);
    static float EaseInQuart(float t);
    static float EaseOutQuart(float t);
    static float EaseInOutQuart(float t);
    static float EaseInQuint(float t);
    static float EaseOutQuint(float t);
    static float EaseInOutQuint(float t);
    static float EaseInElastic(float t);
    static float EaseOutElastic(float t);
    static float EaseInOutElastic(float t);

    // The curve selected by `lerpType` applied to `t`; `t` unchanged for Liner and for any
    // value outside the enumeration.
    static float MatchedLerpType(LerpType lerpType, float t);
};

}  // namespace Tarnwick
