// SPDX-License-Identifier: MIT
// Implements the math helpers of platform/math.h: clamps, interpolation, angles and rotations, on
// the game's own trigonometry (math_functions.cpp).
#include "platform/math.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include <glm/gtc/quaternion.hpp>

namespace o17::math {

// Supplies the scalar, vector and rotation helpers, taking and returning angles in degrees and
// converting to radians just around the trigonometry. The unqualified sin, cos, acos and their
// like resolve to this namespace's own functions, so putting std:: before them would change
// results between platforms. The interpolations limit t through clamp01, and rotateTowards builds
// on angle and slerp. Degenerate input such as a zero vector is mostly caught before a division.
float clamp(float v, float lo, float hi) { return std::max(lo, std::min(hi, v)); }

int addSaturated(int a, int b) {
    int sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    // Overflow needs two operands of the same sign, so the sign of b tells which end was passed.
    return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

float clamp01(float v) { return clamp(v, 0.0f, 1.0f); }
float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
Vec3 lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * clamp01(t); }

// The signed short way from a to b, above -180 and up to 180. From 350 to 10, fmod leaves -340 and
// adding 360 gives 20.
float deltaAngle(float a, float b) {
    float d = std::fmod(b - a, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

// Not wrapped: halfway from 350 to 10 is 360, not 0.
float lerpAngle(float a, float b, float t) { return a + deltaAngle(a, b) * clamp01(t); }

Quat slerp(const Quat& a, const Quat& b, float t) {
    t = clamp01(t);
    Quat to = b;
    float c = glm::dot(a, b);
    if (c < 0) {  // the shorter way round
        to = -b;
        c = -c;
    }
    // Nearly equal rotations would divide by a sine close to 0, and a dot product rounded above 1
    // would make acos return NaN; a straight blend is close enough here.
    if (c > 1.0f - std::numeric_limits<float>::epsilon()) return glm::normalize(glm::lerp(a, to, t));
    float turn = acos(c);
    return glm::normalize((sin((1.0f - t) * turn) * a + sin(t * turn) * to) / sin(turn));
}

float moveTowards(float current, float target, float maxDelta) {
    // Returns the target itself, so repeated steps land on it exactly instead of jittering around
    // it.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxDelta) {
    Vec3 d = target - current;
    float len = glm::length(d);
    if (len <= maxDelta || len == 0.0f) return target;
    return current + d / len * maxDelta;
}

// A damped spring step. The caller must keep velocity between calls, as it is both read and
// updated. From 0 to 10 at rest with smoothTime 1 and dt 0.5, e is about 0.368, the result about
// 2.63 and the velocity about 7.37.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    if (dt <= 0) return current;
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    // Approximates exp(-x) by a polynomial.
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // Never overshoot the target.
    if ((target - current > 0.0f) == (out > target)) {
        out = target;
        // With out already set to target this gives 0, so the next step starts from rest.
        velocity = (out - target) / dt;
    }
    return out;
}

Vec3 smoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime, float dt) {
    return {smoothDamp(current.x, target.x, velocity.x, smoothTime, dt),
            smoothDamp(current.y, target.y, velocity.y, smoothTime, dt),
            smoothDamp(current.z, target.z, velocity.z, smoothTime, dt)};
}

// fmod keeps the sign, so -370 becomes -10 before clamping.
float clampAngle(float angle, float lo, float hi) { return clamp(std::fmod(angle, 360.0f), lo, hi); }

namespace {
/// A turn about an axis already of length 1. euler() turns about the unit axes this way, without
/// the length and division angleAxis spends on normalising (which changes no bit of a unit axis),
/// as poses turn every part so each frame.
Quat aboutUnitAxis(float angleDeg, const Vec3& unitAxis) {
    float half = angleDeg * kDeg2Rad * 0.5f;
    Vec3 v = unitAxis * sin(half);
    // The constructor takes w first; 90 degrees gives w 0.707 and 0.707 times the axis.
    return Quat(cos(half), v.x, v.y, v.z);
}
}  // namespace

Quat angleAxis(float angleDeg, const Vec3& axis) { return aboutUnitAxis(angleDeg, normalized(axis)); }

// Applied to a vector, the product turns about z first, then x, then y; eulerAngles relies on this
// order.
Quat euler(float x, float y, float z) {
    return glm::normalize(aboutUnitAxis(y, kUp) * aboutUnitAxis(x, kRight) * aboutUnitAxis(z, kForward));
}
Quat euler(const Vec3& d) { return euler(d.x, d.y, d.z); }

namespace {
// Brings an angle into 0 to below 360: -90 becomes 270, and a value a hair under 360 becomes 0.
float wrap360(float a) {
    a = std::fmod(a, 360.0f);
    if (a < 0) a += 360.0f;
    if (a >= 360.0f - 1e-4f) a = 0.0f;
    return a;
}
}  // namespace

Vec3 eulerAngles(const Quat& q) {
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // Columns are the rotated axes: m[2] forward, m[0] right, m[1] up.
    float sx = clamp(-m[2][1], -1.0f, 1.0f);
    // x lies within -90 to 90 before wrapping, so euler(100, 0, 0) comes back as about (80, 180,
    // 180), the same rotation.
    float x = asin(sx);
    float y, z;
    if (std::fabs(sx) < 0.9999f) {
        // Both arguments carry the cosine of x, which is positive here and cancels out.
        y = atan2(m[2][0], m[2][2]);
        z = atan2(m[0][1], m[1][1]);
    } else {  // looking straight up or down: fold roll into yaw
        y = atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {wrap360(x * kRad2Deg), wrap360(y * kRad2Deg), wrap360(z * kRad2Deg)};
}

Quat lookRotation(const Vec3& forward, const Vec3& up) {
    Vec3 f = normalized(forward);
    if (glm::length(f) == 0.0f) return identity();
    Vec3 r = glm::cross(up, f);
    // A forward parallel to up leaves no right axis, so another reference is taken, one that f is
    // not close to.
    if (glm::length(r) < 1e-6f) r = glm::cross(std::fabs(f.y) < 0.9f ? kUp : kForward, f);
    r = glm::normalize(r);
    Vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

float angle(const Quat& a, const Quat& b) {
    // q and -q are the same rotation, hence the fabs; the min keeps rounding from pushing acos
    // into NaN.
    float d = std::min(std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return 2.0f * acos(d) * kRad2Deg;
}

float angle(const Vec3& a, const Vec3& b) {
    float den = glm::length(a) * glm::length(b);
    if (den < 1e-12f) return 0.0f;
    return acos(clamp(glm::dot(a, b) / den, -1.0f, 1.0f)) * kRad2Deg;
}

Quat rotateTowards(const Quat& current, const Quat& target, float maxDegrees) {
    float a = angle(current, target);
    if (a <= maxDegrees || a == 0.0f) return target;
    // With 10 degrees allowed out of 40, t is 0.25.
    return slerp(current, target, maxDegrees / a);
}

float distance(const Vec3& a, const Vec3& b) { return glm::length(a - b); }
float length(const Vec3& v) { return glm::length(v); }
Vec3 normalized(const Vec3& v) {
    // Too short a vector gives zero instead of a division blowing up; lookRotation tests for that
    // zero.
    float l = glm::length(v);
    return l > 1e-5f ? v / l : Vec3(0);
}
float dot(const Vec3& a, const Vec3& b) { return glm::dot(a, b); }
Vec3 cross(const Vec3& a, const Vec3& b) { return glm::cross(a, b); }
Quat identity() { return Quat(1, 0, 0, 0); }

std::string format(const Vec3& v) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.1f, %.1f, %.1f)", v.x, v.y, v.z);
    return buf;
}

}  // namespace o17::math
