#pragma once

// The maths the engine and the game share: glm types under short names, plus the helpers a
// component engine offers (clamped lerp, SmoothDamp, Euler angles in degrees, look rotations).
//
// World axes: +y up, +z forward, +x right. Rotations follow the right-hand rule about each
// axis, so a positive turn about +y takes forward (+z) to the right (+x).

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <limits>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

inline const Vec3 kVec3Zero{0, 0, 0};
inline const Vec3 kVec3One{1, 1, 1};
inline const Vec3 kVec3Up{0, 1, 0};
inline const Vec3 kVec3Down{0, -1, 0};
inline const Vec3 kVec3Forward{0, 0, 1};
inline const Vec3 kVec3Back{0, 0, -1};
inline const Vec3 kVec3Right{1, 0, 0};
inline const Vec3 kVec3Left{-1, 0, 0};
inline const Quat kQuatIdentity{1, 0, 0, 0};

float Clamp(float value, float min, float max);
float Clamp01(float value);
int Clamp(int value, int min, int max);
// a + b, held at the int limits instead of overflowing (a stored amount never wraps around).
int SaturatingAdd(int a, int b);
// `value` held at the int limits: a sum computed wider, written back as an int.
int SaturatingInt(long long value);

// Linear interpolation with the factor clamped to [0, 1].
float Lerp(float a, float b, float t);
Vec2 Lerp(const Vec2& a, const Vec2& b, float t);
Vec3 Lerp(const Vec3& a, const Vec3& b, float t);
Vec4 Lerp(const Vec4& a, const Vec4& b, float t);
float LerpUnclamped(float a, float b, float t);
Vec3 LerpUnclamped(const Vec3& a, const Vec3& b, float t);
// Where `value` lies between a and b, clamped to [0, 1]; 0 when a == b.
float InverseLerp(float a, float b, float value);

float MoveTowards(float current, float target, float maxDelta);
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDistance);

float Dot(const Vec3& a, const Vec3& b);
Vec3 Cross(const Vec3& a, const Vec3& b);
float Length(const Vec3& v);
float Distance(const Vec3& a, const Vec3& b);
// The unit vector along v, or zero for a vector too short to have a direction.
Vec3 Normalize(const Vec3& v);
// The angle between two directions in degrees, in [0, 180].
float Angle(const Vec3& from, const Vec3& to);

// Approximate equality: floats within a tiny relative margin, vectors within 1e-5 of each other.
bool Approximately(float a, float b);
bool Approximately(const Vec3& a, const Vec3& b);

// Critically damped spring towards `target` (the usual game-engine SmoothDamp). `velocity` is
// kept by the caller between frames; the result never passes the target.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = kInfinity);
Vec3 SmoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime,
                float deltaTime, float maxSpeed = kInfinity);

// The rotation that turns `angleDegrees` about `axis`.
Quat AngleAxis(float angleDegrees, const Vec3& axis);
// Euler angles in degrees, applied about z, then x, then y (roll, pitch, yaw).
Quat Euler(float x, float y, float z);
Quat Euler(const Vec3& degrees);
// The Euler angles (degrees, each in [0, 360)) that `Euler` turns back into `rotation`.
Vec3 ToEuler(const Quat& rotation);
// The rotation whose forward axis is `forward` and whose up axis leans towards `up`.
// A zero forward gives the identity.
Quat LookRotation(const Vec3& forward, const Vec3& up = kVec3Up);
Quat Slerp(const Quat& a, const Quat& b, float t);
Quat Inverse(const Quat& q);
// The angle in degrees between two rotations.
float Angle(const Quat& a, const Quat& b);

// The shortest signed difference between two angles in degrees, in (-180, 180].
float DeltaAngle(float current, float target);
// t wrapped into [0, length).
float Repeat(float t, float length);

}  // namespace engine
