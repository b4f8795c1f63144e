// 16.16 fixed point and the cosine tables.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "graphics/api/operations.h"

namespace {

struct FixedCase {
    int32_t a, b, expected;
};

TEST(FixedPoint, MultiplyRoundsHalfUp) {
    const FixedCase cases[] = {
        {98304, 98304, 147456},            // 1.5 x 1.5 = 2.25
        {1, 32768, 1},                     // half of the last unit rounds up
        {1, 32767, 0},                     // just under half rounds down
        {-1, 32768, 0},                    // -0.5 of a unit rounds up, toward +infinity
        {-1, 32769, -1},                   //
        {-98304, 65536, -98304},           // -1.5 x 1
        {0x7FFFFFFF, 0x7FFFFFFF, -65536},  // 0x3FFFFFFF0000: the low 32 bits
        {INT32_MIN, INT32_MIN, 0},         // 2^62 >> 16 = 2^46: low 32 bits 0
        {3 << 16, -(2 << 16), -(6 << 16)},
    };
    for (const FixedCase& c : cases) EXPECT_EQ(tl::op_fixmul(c.a, c.b), c.expected) << c.a << " x " << c.b;
}

TEST(FixedPoint, DivideTruncatesTowardZeroAndNeverTraps) {
    const FixedCase cases[] = {
        {65536, 196608, 21845},    // 1/3 truncated, not rounded (21845.33)
        {-65536, 196608, -21845},  // toward zero for negative quotients too
        {131072, 196608, 43690},   // 2/3 = 43690.67 truncated
        {98304, 65536, 98304},
        {65536, 0, 0},  // zero divisor: 0, no SIGFPE
        {0, 0, 0},
        {INT32_MIN, 0, 0},
        {INT32_MIN, -1, 0},  // 2^47: beyond 32 bits, low 32 bits kept
        {0x7FFFFFFF, 1, static_cast<int32_t>(0xFFFF0000u)},
    };
    for (const FixedCase& c : cases) EXPECT_EQ(tl::op_fixdiv(c.a, c.b), c.expected) << c.a << " / " << c.b;
}

TEST(FixedPoint, ConversionsTruncateEachPart) {
    struct Case {
        double x;
        int32_t fixed;
    } cases[] = {
        {-1.5, -98304},
        {0.99999, 65535},
        {1.0, 65536},
        {-0.99999, -65535},
        {0.0, 0},
        {-0.0, 0},
        {32767.99999, 0x7FFFFFFF},
        {65536.5, 32768},  // the integer part wraps in the shift: only 0.5 is left
        {1e300, 0},        // far beyond: fmod leaves the low 16 integer bits, all 0
        {NAN, 0},
        {INFINITY, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(tl::op_fixed(c.x), c.fixed) << c.x;
    EXPECT_EQ(tl::op_float(-98304), -1.5);
    EXPECT_EQ(tl::op_float(98304), 1.5);
    EXPECT_EQ(tl::op_float(1), 1.0 / 65536);
    EXPECT_EQ(tl::op_float(-1), -1.0 / 65536);
    EXPECT_EQ(tl::op_float(INT32_MIN), -32768.0);
    EXPECT_EQ(tl::op_float(INT32_MAX), 32767.0 + 65535.0 / 65536);
}

struct TrigCase {
    int32_t angle;
    double cos, sin;
};

TEST(Trigonometry, DoubleTableFoldsEveryQuadrantExactly) {
    const TrigCase cases[] = {
        {0, 1.0, 0.0},     {900, 0.0, 1.0},  {1800, -1.0, 0.0},
        {2700, 0.0, -1.0}, {3600, 1.0, 0.0}, {-900, 0.0, -1.0},  // reduced to 2700
        {-3600, 1.0, 0.0}, {7200, 1.0, 0.0}, {-7200, 1.0, 0.0},
    };
    for (const TrigCase& c : cases) {
        double cs = 9, sn = 9;
        EXPECT_EQ(tl::op_trig(c.angle, &cs, &sn), 0);
        EXPECT_EQ(cs, c.cos) << c.angle;
        EXPECT_EQ(sn, c.sin) << c.angle;
    }
    // 7201 reduces to 1; INT32_MIN and INT32_MAX reduce like any other angle.
    for (const int32_t a : {7201, -3599, INT32_MIN, INT32_MAX, 1234567}) {
        const int64_t reduced = ((int64_t{a} % 3600) + 3600) % 3600;
        double c1, s1, c2, s2;
        tl::op_trig(a, &c1, &s1);
        tl::op_trig(static_cast<int32_t>(reduced), &c2, &s2);
        EXPECT_EQ(c1, c2) << a;
        EXPECT_EQ(s1, s2) << a;
    }
    // Every tenth of a degree agrees with the library's own sine and cosine to
    // the last bit or so, and the signs follow the quadrants.
    for (int32_t a = 0; a < 3600; ++a) {
        double c, s;
        tl::op_trig(a, &c, &s);
        const long double rad = a * 3.14159265358979323846264338327950288L / 1800.0L;
        EXPECT_NEAR(c, static_cast<double>(std::cos(rad)), 2e-16) << a;
        EXPECT_NEAR(s, static_cast<double>(std::sin(rad)), 2e-16) << a;
    }
}

TEST(Trigonometry, FixedTableIsTheRoundedDoubleTable) {
    int32_t c = 0, s = 0;
    EXPECT_EQ(tl::op_fixtrig(450, &c, &s), 0);
    EXPECT_EQ(c, 46341);
    EXPECT_EQ(s, 46341);
    const struct {
        int32_t angle, cos, sin;
    } cases[] = {{0, 65536, 0},     {900, 0, 65536},     {1800, -65536, 0},     {2700, 0, -65536},
                 {-900, 0, -65536}, {600, 32768, 56756}, {1350, -46341, 46341}, {3300, 56756, -32768}};
    for (const auto& k : cases) {
        tl::op_fixtrig(k.angle, &c, &s);
        EXPECT_EQ(c, k.cos) << k.angle;
        EXPECT_EQ(s, k.sin) << k.angle;
    }
    for (int32_t a = -3600; a <= 7200; a += 7) {
        double dc, ds;
        tl::op_fixtrig(a, &c, &s);
        tl::op_trig(a, &dc, &ds);
        EXPECT_EQ(c, std::lround(dc * 65536)) << a;
        EXPECT_EQ(s, std::lround(ds * 65536)) << a;
    }
}

}  // namespace
