// 3 x 4 matrices of doubles, rows of four (m0 m1 m2 m3 / m4 ... / m8 ... m11)
// with the bottom row (0 0 0 1) implied. Sums are formed in extended precision
// and stored as doubles.
#pragma once

namespace tl {

// row r . (x, y, z) + its translation entry.
inline long double row_apply(const double* m, int r, const double* p) {
    const double* row = m + 4 * r;
    return static_cast<long double>(row[0]) * p[0] + static_cast<long double>(row[1]) * p[1] +
           static_cast<long double>(row[2]) * p[2] + row[3];
}

// out = m x (p, 1); out may be p itself.
inline void apply_matrix(const double* m, const double* p, double* out) {
    const double x = static_cast<double>(row_apply(m, 0, p));
    const double y = static_cast<double>(row_apply(m, 1, p));
    const double z = static_cast<double>(row_apply(m, 2, p));
    out[0] = x;
    out[1] = y;
    out[2] = z;
}

}  // namespace tl
