// SPDX-License-Identifier: MIT
// Maths vocabulary of the game: vectors, quaternions and the helpers whose exact behaviour the
// game logic relies on (clamped interpolation, move-towards without overshoot, damped smoothing).
// Axes: Y up, Z forward, X right. Euler angles in degrees, applied Z, then X, then Y.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string>

namespace o17 {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

namespace math {

inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

inline const Vec3 kForward{0, 0, 1};
inline const Vec3 kUp{0, 1, 0};
inline const Vec3 kRight{1, 0, 0};

/// Trigonometry (radians) and the exponential, the same bits on every platform: the game's own
/// code, not the C library's, whose last bits differ between systems. Game state goes through
/// these, never through std::sin and friends.
float sin(float x);
float cos(float x);
float tan(float x);
float asin(float x);
float acos(float x);
float atan(float x);
float atan2(float y, float x);
float exp(float x);

/// Clamps `v` into [lo, hi].
float clamp(float v, float lo, float hi);
/// Clamps `v` into [0, 1].
float clamp01(float v);
/// a + b, held at the int range's ends instead of wrapping round (money and score totals).
int addSaturated(int a, int b);
/// a + (b - a) * t with t clamped to [0, 1].
float lerp(float a, float b, float t);
Vec3 lerp(const Vec3& a, const Vec3& b, float t);
/// Lerp along the shortest way round for angles in degrees.
float lerpAngle(float a, float b, float t);
/// Spherical interpolation, t clamped to [0, 1].
Quat slerp(const Quat& a, const Quat& b, float t);
/// Moves `current` towards `target` by at most `maxDelta`, never overshooting.
float moveTowards(float current, float target, float maxDelta);
Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxDelta);
/// Critically damped smoothing (the usual SmoothDamp); `velocity` is the caller's state.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);
Vec3 smoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime, float deltaTime);
/// Brings an angle in degrees into (-360, 360) by whole turns, then clamps it into [lo, hi].
float clampAngle(float angle, float lo, float hi);
/// Shortest signed difference from angle a to angle b, in degrees, in (-180, 180].
float deltaAngle(float a, float b);
/// Rotation from euler angles in degrees (pitch x, yaw y, roll z), applied Z, X, then Y.
Quat euler(float x, float y, float z);
Quat euler(const Vec3& degrees);
/// Euler angles in degrees, each in [0, 360), of a rotation (inverse of `euler`).
Vec3 eulerAngles(const Quat& q);
/// Rotation that faces +Z along `forward` with Y as close to `up` as possible.
Quat lookRotation(const Vec3& forward, const Vec3& up = kUp);
/// Rotation of `angle` degrees about `axis`.
Quat angleAxis(float angleDeg, const Vec3& axis);
/// Angle in degrees between two rotations.
float angle(const Quat& a, const Quat& b);
/// Angle in degrees between two directions.
float angle(const Vec3& a, const Vec3& b);
/// Rotates `current` towards `target` by at most `maxDegrees`.
Quat rotateTowards(const Quat& current, const Quat& target, float maxDegrees);
float distance(const Vec3& a, const Vec3& b);
float length(const Vec3& v);
/// Unit vector of `v`, or zero for a (near) zero vector.
Vec3 normalized(const Vec3& v);
float dot(const Vec3& a, const Vec3& b);
Vec3 cross(const Vec3& a, const Vec3& b);
/// Identity rotation.
Quat identity();
/// "(x, y, z)" with one decimal, for log lines.
std::string format(const Vec3& v);

}  // namespace math
}  // namespace o17
