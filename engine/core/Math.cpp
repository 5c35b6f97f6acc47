/*
 * Scalar, vector and rotation helpers on top of glm. Angles are degrees at the interface and
 * radians only inside. The functions keep no state; SmoothDamp leaves its velocity with the
 * caller, who must pass the same variable back on each step. Many guard against division by zero
 * or rounding, and the rotation code relies on Normalize returning zero for a vector too short to
 * have a direction.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

float Clamp(float value, float min, float max) {
    // The upper bound is applied last, so it wins if min is above max.
    return std::min(std::max(value, min), max);
}
float Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}
int Clamp(int value, int min, int max) {
    return std::min(std::max(value, min), max);
}

int SaturatingAdd(int a, int b) {
    // The sum is made in long long, where two ints cannot overflow: 2147483647 + 1 is formed
    // exactly, then clamped back to 2147483647.
    return SaturatingInt(static_cast<long long>(a) + b);
}

int SaturatingInt(long long value) {
    return static_cast<int>(std::clamp<long long>(value, std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
}

float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
Vec2 Lerp(const Vec2& a, const Vec2& b, float t) {
    return a + (b - a) * Clamp01(t);
}
Vec3 Lerp(const Vec3& a, const Vec3& b, float t) {
    return a + (b - a) * Clamp01(t);
}
Vec4 Lerp(const Vec4& a, const Vec4& b, float t) {
    return a + (b - a) * Clamp01(t);
}
// Here t may leave 0 to 1 and extrapolate: from 0 to 10, a t of 1.5 gives 15, where Lerp gives 10.
float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
Vec3 LerpUnclamped(const Vec3& a, const Vec3& b, float t) {
    return a + (b - a) * t;
}

float InverseLerp(float a, float b, float value) {
    // Equal ends would divide by zero. Reversed ends work: from 10 to 0, the value 2.5 gives -7.5
    // / -10 = 0.75.
    if (a == b) {
        return 0.0f;
    }
    return Clamp01((value - a) / (b - a));
}

float MoveTowards(float current, float target, float maxDelta) {
    // Returning the target itself makes arrival exact, with no overshoot or leftover rounding.
    if (std::abs(target - current) <= maxDelta) {
        return target;
    }
    return current + std::copysign(maxDelta, target - current);
}

Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDistance) {
    Vec3 delta = target - current;
    float distance = glm::length(delta);
    // The zero test matters for a negative maxDistance, which would otherwise reach the division
    // below with a zero distance.
    if (distance <= maxDistance || distance == 0.0f) {
        return target;
    }
    return current + delta / distance * maxDistance;
}

float Dot(const Vec3& a, const Vec3& b) {
    return glm::dot(a, b);
}
Vec3 Cross(const Vec3& a, const Vec3& b) {
    return glm::cross(a, b);
}
float Length(const Vec3& v) {
    return glm::length(v);
}
float Distance(const Vec3& a, const Vec3& b) {
    return glm::length(a - b);
}

Vec3 Normalize(const Vec3& v) {
    float length = glm::length(v);
    return length > 1e-5f ? v / length : kVec3Zero;
}

float Angle(const Vec3& from, const Vec3& to) {
    float denominator = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (denominator < 1e-15f) {
        return 0.0f;
    }
    // Rounding can push the cosine of parallel vectors just past 1, where acos returns NaN.
    float cosine = Clamp(glm::dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * kRad2Deg;
}

bool Approximately(float a, float b) {
    // The tolerance grows with the larger magnitude but not below that for 1: about 0.000008 near
    // zero, 0.008 at 1000.
    float scale = std::max(std::max(std::abs(a), std::abs(b)), 1.0f);
    return std::abs(b - a) < 1e-6f * scale * 8.0f;
}

bool Approximately(const Vec3& a, const Vec3& b) {
    Vec3 d = a - b;
    // Compares squared lengths, so the points must be closer than 0.00001.
    return glm::dot(d, d) < 1e-10f;
}

// Game Programming Gems 4, 1.10: a critically damped spring solved with a rational
// approximation of exp, then kept from passing the target.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
    // Keeps omega finite when the smoothing time is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float originalTarget = target;
    float maxChange = maxSpeed * smoothTime;
    // Caps the speed by limiting the distance the spring sees: a maxSpeed of 10 over 0.5 seconds
    // lets it act on at most 5 units.
    float change = Clamp(current - target, -maxChange, maxChange);
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // Both tests agree once the result has crossed the target, from either side: moving from 0 to
    // 10, a result of 10.2 makes both true and snaps to 10.
    if ((originalTarget - current > 0.0f) == (result > originalTarget)) {
        result = originalTarget;
        velocity = deltaTime > 0.0f ? (result - originalTarget) / deltaTime : 0.0f;
    }
    return result;
}

Vec3 SmoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime,
                float deltaTime, float maxSpeed) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vec3 change = current - target;
    float maxChange = maxSpeed * smoothTime;
    float changeLength = glm::length(change);
    if (changeLength > maxChange) {
        // Shortens the whole vector instead of clamping each axis, so the direction is kept.
        change = change / changeLength * maxChange;
    }
    Vec3 limitedTarget = current - change;
    Vec3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    Vec3 result = limitedTarget + (change + temp) * decay;
    // A positive dot product means the result lies beyond the target along the line of travel.
    if (glm::dot(target - current, result - target) > 0.0f) {
        result = target;
        velocity = kVec3Zero;
    }
    return result;
}

Quat AngleAxis(float angleDegrees, const Vec3& axis) {
    return glm::angleAxis(angleDegrees * kDeg2Rad, Normalize(axis));
}

Quat Euler(float x, float y, float z) {
    // The rightmost factor applies first: roll about z, then pitch about x, then yaw about y.
    // ToEuler undoes exactly this order.
    return AngleAxis(y, kVec3Up) * AngleAxis(x, kVec3Right) * AngleAxis(z, kVec3Forward);
}

Quat Euler(const Vec3& degrees) {
    return Euler(degrees.x, degrees.y, degrees.z);
}

namespace {

float WrapDegrees(float degrees) {
    // fmod keeps the sign, so -90 stays -90 and becomes 270 below. A tiny negative value can round
    // up to 360 itself, which the return turns into 0.
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) {
        wrapped += 360.0f;
    }
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

}  // namespace

// For R = Ry * Rx * Rz the third column is (sy cx, -sx, cy cx) and the second row is
// (cx sz, cx cz, -sx) in glm's column-major terms: m[2] is column 2, m[c][r].
Vec3 ToEuler(const Quat& rotation) {
    glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    float sx = Clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sx);
    float y;
    float z;
    // Past about 89.2 degrees of pitch, cos x is too small for atan2 to separate yaw from roll.
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: yaw and roll share an axis; put it all in yaw.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {WrapDegrees(x * kRad2Deg), WrapDegrees(y * kRad2Deg), WrapDegrees(z * kRad2Deg)};
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
    Vec3 f = Normalize(forward);
    if (f == kVec3Zero) {
        return kQuatIdentity;
    }
    // The operand order sets the handedness: up (0, 1, 0) and forward (0, 0, 1) give right (1, 0,
    // 0).
    Vec3 r = Normalize(glm::cross(up, f));
    if (r == kVec3Zero) {
        // Up and forward are parallel: keep the world's right axis, made square to forward.
        r = Normalize(kVec3Right - f * glm::dot(f, kVec3Right));
    }
    // Up is rebuilt from the other two axes, so the given up need not be square to forward.
    Vec3 u = glm::cross(f, r);
    glm::mat3 basis(r, u, f);
    return glm::normalize(glm::quat_cast(basis));
}

Quat Slerp(const Quat& a, const Quat& b, float t) {
    return glm::slerp(a, b, Clamp01(t));
}

Quat Inverse(const Quat& q) {
    return glm::inverse(q);
}

float Angle(const Quat& a, const Quat& b) {
    // q and -q are the same rotation, so the sign of the dot product is dropped.
    float d = std::min(std::abs(glm::dot(a, b)), 1.0f);
    // Angles below roughly 0.16 degrees come back as 0, because acos is imprecise near 1.
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * kRad2Deg;
}

float Repeat(float t, float length) {
    // floor rounds down for negatives too, so Repeat(-30, 360) is -30 + 360 = 330. The clamp
    // catches rounding at the ends.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float DeltaAngle(float current, float target) {
    // Gives the shorter way round, above -180 and up to 180: from 350 to 10 is 20, and from 10 to
    // 350 is 340, turned into -20.
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) {
        delta -= 360.0f;
    }
    return delta;
}

}  // namespace engine
