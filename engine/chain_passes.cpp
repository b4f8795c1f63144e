#include "engine/chain_passes.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

// Each pass is cloned for AVX2 and for the baseline, the clone chosen once
// when the program loads.  The loops are simple enough for the compiler to
// vectorize (this file is built with -O3); the sums and maxima keep four
// partial results so that they do too.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define SDV_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define SDV_CLONES
#endif

namespace sdv::passes {

SDV_CLONES void rates(const ChainLayout& layout, const double* __restrict down, const double* __restrict up,
                      const double* __restrict sink, const double* __restrict x, double* __restrict face,
                      double* __restrict out) {
    const size_t W = layout.lanes;
    const size_t L = layout.length;
    const size_t last_row = (L - 1) * W;
    // Within a chunk the box below is one row on; below a chunk's last row it
    // is the first row of the next chunk.
    for (size_t j = 0; j < last_row; ++j) face[j] = down[j] * x[j] - up[j] * x[j + W];
    for (size_t k = 0; k + 1 < W; ++k)
        face[last_row + k] = down[last_row + k] * x[last_row + k] - up[last_row + k] * x[k + 1];
    face[last_row + W - 1] = 0.0;  // below the last box, or padding
    for (size_t k = 0; k < W; ++k) out[k] = (k > 0 ? face[last_row + k - 1] : 0.0) - face[k] - sink[k] * x[k];
    for (size_t j = W; j < L * W; ++j) out[j] = face[j - W] - face[j] - sink[j] * x[j];
}

SDV_CLONES void trapezoidal_rhs(size_t n, const double* __restrict S, const double* __restrict u,
                                const double* __restrict f, double c, const double* __restrict scale,
                                double* __restrict R, double* __restrict r) {
    for (size_t j = 0; j < n; ++j) {
        R[j] = S[j] * u[j] + c * f[j];
        r[j] = scale[j] * R[j];
    }
}

SDV_CLONES void bdf2_rhs(size_t n, const double* __restrict S, const double* __restrict u, const double* __restrict v,
                         double c, const double* __restrict scale, double* __restrict R, double* __restrict r) {
    for (size_t j = 0; j < n; ++j) {
        R[j] = S[j] * (u[j] + c * (v[j] - u[j]));
        r[j] = scale[j] * R[j];
    }
}

SDV_CLONES void balance(size_t n, const double* __restrict R, const double* __restrict f, double c,
                        const double* __restrict S, double* __restrict out) {
    for (size_t j = 0; j < n; ++j) out[j] = (R[j] + c * f[j]) / S[j];
}

SDV_CLONES void combine(size_t n, const double* __restrict scale, double a, const double* __restrict f1, double b,
                        const double* __restrict f2, double c, const double* __restrict f3, double* __restrict r) {
    for (size_t j = 0; j < n; ++j) r[j] = scale[j] * (a * f1[j] + b * f2[j] + c * f3[j]);
}

SDV_CLONES double weighted_sum(size_t n, const double* __restrict w, const double* __restrict x) {
    double part[4] = {0, 0, 0, 0};
    size_t j = 0;
    for (; j + 4 <= n; j += 4)
        for (size_t k = 0; k < 4; ++k) part[k] += w[j + k] * x[j + k];
    for (; j < n; ++j) part[0] += w[j] * x[j];
    return (part[0] + part[1]) + (part[2] + part[3]);
}

SDV_CLONES double masked_peak(size_t n, const double* __restrict mask, const double* __restrict x) {
    double part[4] = {0, 0, 0, 0};
    size_t j = 0;
    for (; j + 4 <= n; j += 4)
        for (size_t k = 0; k < 4; ++k) part[k] = std::max(part[k], mask[j + k] * std::fabs(x[j + k]));
    for (; j < n; ++j) part[0] = std::max(part[0], mask[j] * std::fabs(x[j]));
    return std::max(std::max(part[0], part[1]), std::max(part[2], part[3]));
}

SDV_CLONES double error_ratio(size_t n, const double* __restrict e, const double* __restrict u,
                              const double* __restrict v, const double* __restrict atol, double rtol) {
    double part[4] = {0, 0, 0, 0};
    double finite[4] = {0, 0, 0, 0};  // stays 0 unless an estimate or a value is not finite
    auto ratio = [&](size_t j) {
        const double tolerance = atol[j] + rtol * std::max(std::fabs(u[j]), std::fabs(v[j]));
        return std::fabs(e[j]) / std::max(tolerance, DBL_MIN);
    };
    size_t j = 0;
    for (; j + 4 <= n; j += 4)
        for (size_t k = 0; k < 4; ++k) {
            part[k] = std::max(part[k], ratio(j + k));
            finite[k] += (e[j + k] + v[j + k]) * 0.0;
        }
    for (; j < n; ++j) {
        part[0] = std::max(part[0], ratio(j));
        finite[0] += (e[j] + v[j]) * 0.0;
    }
    if (!((finite[0] + finite[1]) + (finite[2] + finite[3]) == 0.0)) return HUGE_VAL;
    return std::max(std::max(part[0], part[1]), std::max(part[2], part[3]));
}

}  // namespace sdv::passes
