// Decimal digits of a number, rounded the way the original runtime rounds:
// first to the runtime's working precision (15 significant digits for a
// double, 7 for a single), then, for a format, to the places the format
// shows -- each time half away from zero on the decimal digits.
#pragma once

#include <string>

namespace basic {

// value = (negative ? -1 : 1) * d1.d2d3...dn * 10^exponent, where digits holds
// d1..dn without leading or trailing zeros. Zero has no digits.
struct Decimal {
    bool negative = false;
    std::string digits;
    int exponent = 0;

    bool is_zero() const { return digits.empty(); }
};

// x (finite) rounded to at most `significant` significant digits; an exact
// halfway case rounds away from zero. -0 becomes 0.
Decimal to_decimal(double x, int significant);

// The same for |x| into a caller's buffer of kMaxRoundedDigits characters,
// without allocating: returns the digit count (0 for zero) and sets
// exponent. significant must be below kMaxRoundedDigits.
inline constexpr int kMaxRoundedDigits = 24;
int round_digits(double x, int significant, char* digits, int* exponent);

// d rounded to `fraction_digits` places after the point (may be negative:
// -1 rounds to tens), half away from zero.
Decimal round_fraction(const Decimal& d, int fraction_digits);

// d rounded to at most `significant` significant digits, half away from zero.
Decimal round_significant(const Decimal& d, int significant);

// The digits of |d| before the point ("0" when there are none, or "" when
// leading_zero is false) and exactly fraction_digits digits after it
// (truncating; round first). No point is added when fraction_digits <= 0.
std::string integer_part(const Decimal& d, bool leading_zero);
std::string fraction_part(const Decimal& d, int fraction_digits);

}  // namespace basic
