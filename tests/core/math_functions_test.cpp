// SPDX-License-Identifier: MIT
// The game's own trigonometry and exponential: within an ulp of the exact value over the ranges the
// game uses and beyond, and the C library's answers at the edges (zeros, infinities, NaN, |x| > 1).
#include "platform/math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

namespace o17::test {
namespace {

struct Function {
    const char* name;
    std::function<float(float)> ours;
    std::function<double(double)> exact;  ///< the C library's double precision, far finer than a float's ulp
    float from, to;
};

/// How many floats apart a and b are (0 for the same float).
long long ulpsApart(float a, float b) {
    auto ordered = [](float f) {
        int32_t i;
        std::memcpy(&i, &f, sizeof i);
        return i < 0 ? -static_cast<long long>(i & 0x7fffffff) : static_cast<long long>(i);
    };
    return std::llabs(ordered(a) - ordered(b));
}

TEST(MathFunctionsTest, WithinAnUlpOfTheExactValue) {
    const Function functions[] = {
        {"sin", math::sin, [](double x) { return std::sin(x); }, -2000.0f, 2000.0f},
        {"cos", math::cos, [](double x) { return std::cos(x); }, -2000.0f, 2000.0f},
        {"tan", math::tan, [](double x) { return std::tan(x); }, -1.5f, 1.5f},
        {"asin", math::asin, [](double x) { return std::asin(x); }, -1.0f, 1.0f},
        {"acos", math::acos, [](double x) { return std::acos(x); }, -1.0f, 1.0f},
        {"atan", math::atan, [](double x) { return std::atan(x); }, -1e4f, 1e4f},
        {"exp", math::exp, [](double x) { return std::exp(x); }, -100.0f, 88.0f},
        {"small sin", math::sin, [](double x) { return std::sin(x); }, -1e-3f, 1e-3f},
        {"small atan", math::atan, [](double x) { return std::atan(x); }, -1e-3f, 1e-3f},
    };
    const int steps = 200000;
    for (const Function& f : functions) {
        long long worst = 0;
        float worstAt = 0;
        for (int i = 0; i <= steps; ++i) {
            float x = f.from + (f.to - f.from) * static_cast<float>(i) / steps;
            long long d = ulpsApart(f.ours(x), static_cast<float>(f.exact(x)));
            if (d > worst) worst = d, worstAt = x;
        }
        EXPECT_LE(worst, 1) << f.name << " at " << worstAt;
    }
}

TEST(MathFunctionsTest, Atan2InEveryQuarterAndOnTheAxes) {
    const float inf = std::numeric_limits<float>::infinity();
    const float cases[][2] = {{1, 1}, {1, -1}, {-1, -1}, {-1, 1}, {0.0f, 1}, {0.0f, -1}, {-0.0f, -1}, {3, 0.0f},
                              {-3, 0.0f}, {inf, 1}, {1, -inf}, {inf, inf}, {-inf, -inf}, {1e-30f, 1e30f}, {2.5f, -7.25f}};
    for (const auto& c : cases) {
        float ours = math::atan2(c[0], c[1]);
        float libc = std::atan2(c[0], c[1]);
        EXPECT_LE(ulpsApart(ours, libc), 1) << "atan2(" << c[0] << ", " << c[1] << ")";
        EXPECT_EQ(std::signbit(ours), std::signbit(libc)) << "atan2(" << c[0] << ", " << c[1] << ")";
    }
}

TEST(MathFunctionsTest, EdgesAsTheCLibraryHasThem) {
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(std::isnan(math::sin(inf)));
    EXPECT_TRUE(std::isnan(math::cos(-inf)));
    EXPECT_TRUE(std::isnan(math::tan(nan)));
    EXPECT_TRUE(std::isnan(math::asin(1.0001f)));
    EXPECT_TRUE(std::isnan(math::acos(-2.0f)));
    EXPECT_TRUE(std::isnan(math::atan2(nan, 1.0f)));
    EXPECT_EQ(math::atan(inf), static_cast<float>(math::kPi / 2));
    EXPECT_EQ(math::exp(100.0f), inf);
    EXPECT_EQ(math::exp(-200.0f), 0.0f);
    EXPECT_EQ(math::exp(0.0f), 1.0f);
    EXPECT_EQ(math::sin(0.0f), 0.0f);
    EXPECT_EQ(math::cos(0.0f), 1.0f);
    EXPECT_EQ(math::acos(1.0f), 0.0f);
    EXPECT_FLOAT_EQ(math::acos(-1.0f), math::kPi);
    EXPECT_FLOAT_EQ(math::asin(-1.0f), -math::kPi / 2);
    EXPECT_GT(math::exp(-100.0f), 0.0f) << "a subnormal result";
}

// The rotations built on them keep their meaning: a quarter turn about Y takes forward to right,
// and half way between two turns is the turn between.
TEST(MathFunctionsTest, RotationsOnTheGamesOwnTrigonometry) {
    Vec3 turned = math::angleAxis(90.0f, math::kUp) * math::kForward;
    EXPECT_NEAR(turned.x, 1.0f, 1e-6f);
    EXPECT_NEAR(turned.z, 0.0f, 1e-6f);
    Quat half = math::slerp(math::euler(0, 10, 0), math::euler(0, 70, 0), 0.5f);
    EXPECT_NEAR(math::eulerAngles(half).y, 40.0f, 1e-3f);
    EXPECT_NEAR(math::angle(math::euler(0, 350, 0), math::euler(0, 20, 0)), 30.0f, 1e-3f);
}

}  // namespace
}  // namespace o17::test
