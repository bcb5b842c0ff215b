// SPDX-License-Identifier: MIT
// The trigonometry and the exponential of platform/math.h, computed by the game itself from
// additions, multiplications, divisions and square roots, which IEEE 754 rounds alike everywhere.
// The C libraries' own functions (glibc's on the desktop, with variants per processor; musl's in
// the browser) differ in the last bit now and then, and a last bit in an angle grows into another
// game within seconds. Each works in double precision and rounds to float once at the end: within
// an ulp of the exact value, and the same bits on every platform and compiler (the build keeps the
// compilers from fusing a multiplication and an addition).
#include "platform/math.h"

#include <cmath>
#include <limits>

namespace o17::math {
namespace {

constexpr double kPiD = 3.14159265358979323846;
constexpr double kHalfPiD = kPiD / 2;
constexpr double kTwoOverPi = 2 / kPiD;
// pi/2 in two parts: the first has 33 significant bits, so that k * it is exact for the k of any
// angle the game meets (|x| below a million radians; beyond, the result stays the same everywhere).
constexpr double kHalfPiHigh = 1.57079632673412561417e+00;
constexpr double kHalfPiLow = 6.07710050650619224932e-11;
constexpr double kLn2 = 0.69314718055994530942;
constexpr float kNan = std::numeric_limits<float>::quiet_NaN();

/// Taylor series of sin and cos for |r| <= pi/4: the next terms are below 1e-11.
double sinSeries(double r) {
    double z = r * r;
    return r + r * z * (-1.0 / 6 + z * (1.0 / 120 + z * (-1.0 / 5040 + z * (1.0 / 362880 +
           z * (-1.0 / 39916800 + z * (1.0 / 6227020800.0))))));
}
double cosSeries(double r) {
    double z = r * r;
    return 1 + z * (-1.0 / 2 + z * (1.0 / 24 + z * (-1.0 / 720 + z * (1.0 / 40320 + z * (-1.0 / 3628800 +
           z * (1.0 / 479001600 + z * (-1.0 / 87178291200.0)))))));
}

/// x as r + k pi/2 with |r| <= pi/4; returns r and the quarter turn k mod 4.
double reduce(float x, int& quarter) {
    double k = std::floor(static_cast<double>(x) * kTwoOverPi + 0.5);
    quarter = static_cast<int>(std::fmod(k, 4.0) + 4) & 3;
    return (static_cast<double>(x) - k * kHalfPiHigh) - k * kHalfPiLow;
}

/// atan for any t: mirrored into [0, 1], then halved twice (atan t = 2 atan(t / (1 + sqrt(1 + t^2))))
/// to |t| <= tan(pi/16), where the series' next term is below 1e-13.
double atanD(double t) {
    bool negative = t < 0;
    t = std::fabs(t);
    bool inverted = t > 1;
    if (inverted) t = 1 / t;
    t = t / (1 + std::sqrt(1 + t * t));
    t = t / (1 + std::sqrt(1 + t * t));
    double z = t * t;
    double a = 4 * t * (1 + z * (-1.0 / 3 + z * (1.0 / 5 + z * (-1.0 / 7 + z * (1.0 / 9 + z * (-1.0 / 11 +
               z * (1.0 / 13 + z * (-1.0 / 15))))))));
    if (inverted) a = kHalfPiD - a;
    return negative ? -a : a;
}

}  // namespace

float sin(float x) {
    if (!std::isfinite(x)) return kNan;
    int q = 0;
    double r = reduce(x, q);
    double v = (q & 1) ? cosSeries(r) : sinSeries(r);
    return static_cast<float>(q & 2 ? -v : v);
}

float cos(float x) {
    if (!std::isfinite(x)) return kNan;
    int q = 0;
    double r = reduce(x, q);
    double v = (q & 1) ? sinSeries(r) : cosSeries(r);
    return static_cast<float>((q == 1 || q == 2) ? -v : v);
}

float tan(float x) {
    if (!std::isfinite(x)) return kNan;
    int q = 0;
    double r = reduce(x, q);
    double s = sinSeries(r), c = cosSeries(r);
    return static_cast<float>((q & 1) ? -c / s : s / c);
}

float atan(float x) { return std::isnan(x) ? x : static_cast<float>(atanD(x)); }

float atan2(float y, float x) {
    if (std::isnan(x) || std::isnan(y)) return x + y;
    if (y == 0) return std::signbit(x) ? std::copysign(static_cast<float>(kPiD), y) : y;
    if (x == 0) return std::copysign(static_cast<float>(kHalfPiD), y);
    double a = std::isinf(x) && std::isinf(y) ? kPiD / 4 : atanD(std::fabs(static_cast<double>(y) / x));
    if (x < 0) a = kPiD - a;
    return std::copysign(static_cast<float>(a), y);
}

float asin(float x) {
    if (!(std::fabs(x) <= 1)) return kNan;
    double d = x;
    return static_cast<float>(atanD(d / std::sqrt(1 - d * d)));  // 1 - d*d is exact for a float d
}

float acos(float x) {
    if (!(std::fabs(x) <= 1)) return kNan;
    double d = x;
    return static_cast<float>(2 * atanD(std::sqrt((1 - d) / (1 + d))));
}

float exp(float x) {
    if (std::isnan(x)) return x;
    if (x > 88.7229f) return std::numeric_limits<float>::infinity();
    if (x < -104.0f) return 0.0f;
    double k = std::floor(static_cast<double>(x) / kLn2 + 0.5);
    double r = static_cast<double>(x) - k * kLn2;  // |r| <= ln 2 / 2: the series' next term is below 1e-14
    double p = 1 + r * (1 + r * (1.0 / 2 + r * (1.0 / 6 + r * (1.0 / 24 + r * (1.0 / 120 + r * (1.0 / 720 +
               r * (1.0 / 5040 + r * (1.0 / 40320 + r * (1.0 / 362880 + r * (1.0 / 3628800 + r / 39916800.0))))))))));
    return static_cast<float>(std::ldexp(p, static_cast<int>(k)));
}

}  // namespace o17::math
