// 16.16 fixed-point conversions and arithmetic, and the table lookups of cosine
// and sine that every rotation of the library uses.
#include <cmath>

#include "graphics/api/operations.h"
#include "graphics/raster/trigonometry.h"

namespace tl {
namespace {

constexpr int kQuarter = 900;
constexpr int kTurn = 3600;

// Both tables are made once, in long double. Angles past 45 degrees take the
// sine of the complement, which is the more accurate of the two there and makes
// entry 900 exactly 0.
struct CosineTables {
    int32_t fixed[kQuarter + 1];
    double real[kQuarter + 1];

    CosineTables() {
        const long double tenth = 3.14159265358979323846264338327950288L / 1800.0L;
        for (int i = 0; i <= kQuarter; ++i) {
            const long double c = i <= kQuarter / 2 ? std::cos(i * tenth) : std::sin((kQuarter - i) * tenth);
            real[i] = static_cast<double>(c);
            fixed[i] = static_cast<int32_t>(std::lround(c * 65536.0L));
        }
    }
};

const CosineTables& tables() {
    static const CosineTables t;
    return t;
}

// Reduction to 0..3600 (3600 kept: it folds as 0 does): negative angles gain
// whole turns until they are not negative, angles above 3600 lose them.
int32_t reduce(int32_t angle) {
    if (angle < 0) return static_cast<int32_t>(((static_cast<int64_t>(angle) % kTurn) + kTurn) % kTurn);
    if (angle > kTurn) return (angle - 1) % kTurn + 1;
    return angle;
}

template <typename T, typename Result>
Result fold(int32_t angle, const T* table) {
    const int32_t a = reduce(angle);
    if (a <= kQuarter) return {table[a], table[kQuarter - a]};
    if (a <= 2 * kQuarter) {
        const int32_t n = 2 * kQuarter - a;
        return {-table[n], table[kQuarter - n]};
    }
    if (a <= 3 * kQuarter) {
        const int32_t n = a - 2 * kQuarter;
        return {-table[n], -table[kQuarter - n]};
    }
    const int32_t n = kTurn - a;
    return {table[n], -table[kQuarter - n]};
}

// Magnitude of a fixed-point value; -0x80000000 has the magnitude 0x80000000.
uint32_t magnitude(int32_t f) { return f < 0 ? 0u - static_cast<uint32_t>(f) : static_cast<uint32_t>(f); }

}  // namespace

FixedCosSin fixed_cos_sin(int32_t angle) { return fold<int32_t, FixedCosSin>(angle, tables().fixed); }
CosSin cos_sin(int32_t angle) { return fold<double, CosSin>(angle, tables().real); }

int32_t op_fixed(double x) {
    const double m = std::fabs(x);
    if (!std::isfinite(m)) return 0;  // no integer part to keep
    // The integer part wraps in the shift: only its low 16 bits survive.
    const double whole = std::trunc(m);
    const auto high = static_cast<uint32_t>(std::fmod(whole, 65536.0));
    const auto low = static_cast<uint32_t>(std::trunc((m - whole) * 65536.0));
    const uint32_t f = (high << 16) | low;
    return static_cast<int32_t>(x < 0 ? 0u - f : f);
}

double op_float(int32_t f) {
    const uint32_t m = magnitude(f);
    const double value = static_cast<double>(m >> 16) + static_cast<double>(m & 0xFFFF) / 65536.0;
    return f < 0 ? -value : value;
}

int32_t op_fixmul(int32_t a, int32_t b) { return fixed_multiply(a, b); }

int32_t op_fixdiv(int32_t a, int32_t b) {
    // A zero divisor has no quotient; 0 instead of a trap. A quotient beyond 32
    // bits keeps its low 32 bits.
    if (b == 0) return 0;
    return static_cast<int32_t>(static_cast<uint32_t>((static_cast<int64_t>(a) * 65536) / b));
}

int32_t op_fixtrig(int32_t angle, int32_t* cosine, int32_t* sine) {
    const FixedCosSin v = fixed_cos_sin(angle);
    *cosine = v.cos;
    *sine = v.sin;
    return 0;
}

int32_t op_trig(int32_t angle, double* cosine, double* sine) {
    const CosSin v = cos_sin(angle);
    *cosine = v.cos;
    *sine = v.sin;
    return 0;
}

}  // namespace tl
