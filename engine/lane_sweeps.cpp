#include "engine/lane_sweeps.h"

#include <cmath>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace sdv {

struct SweepData {
    size_t length;
    double* w;
    const double* in;  // the right side, scaled or to be multiplied by s
    double* out;
    const double* s;
    const double* alpha;
    const double* beta;
    const double* gamma;
    const double* delta;
    const double* decay;
};

namespace {

typedef double Vec2 __attribute__((vector_size(16)));

// One solve on vectors of two doubles, which every x86-64 has (and other
// targets emulate).  The loops over the vectors of a row are unrolled so
// that the running values stay in registers; loads and stores go through
// memcpy, so no alignment is assumed.  The right side is s * in, or in
// itself when it comes scaled.
template <bool kPrescaled>
double sweep_sse2(const SweepData& data, double extra) {
    using Vec = Vec2;
    constexpr size_t Width = 2;
    // A local copy: the stores below could otherwise alias the struct.
    const SweepData d = data;
    constexpr size_t K = LaneSweeps::kLanes;
    constexpr size_t kVecs = K / Width;
    const size_t L = d.length;
    const size_t end = (L - 1) * K;
    Vec run[kVecs];
    Vec a, b, c;

    // Forward, each chunk from zero.
#pragma GCC unroll 16
    for (size_t j = 0; j < kVecs; ++j) {
        std::memcpy(&b, d.in + j * Width, sizeof b);
        if constexpr (kPrescaled) {
            run[j] = b;
        } else {
            std::memcpy(&a, d.s + j * Width, sizeof a);
            run[j] = a * b;
        }
    }
    run[0][0] += extra;
#pragma GCC unroll 16
    for (size_t j = 0; j < kVecs; ++j) std::memcpy(d.w + j * Width, &run[j], sizeof a);
    for (size_t row = K; row < L * K; row += K) {
#pragma GCC unroll 16
        for (size_t j = 0; j < kVecs; ++j) {
            const size_t at = row + j * Width;
            std::memcpy(&b, d.in + at, sizeof b);
            std::memcpy(&c, d.alpha + at, sizeof c);
            Vec fresh = b;
            if constexpr (!kPrescaled) {
                std::memcpy(&a, d.s + at, sizeof a);
                fresh = a * b;
            }
            run[j] = c * run[j] + fresh;
            std::memcpy(d.w + at, &run[j], sizeof a);
        }
    }

    // The true value just before each chunk.
    double before[K];
    before[0] = 0.0;
    for (size_t k = 1; k < K; ++k) before[k] = d.w[end + k - 1] + d.beta[end + k - 1] * before[k - 1];
    Vec linked[kVecs];
#pragma GCC unroll 16
    for (size_t j = 0; j < kVecs; ++j) std::memcpy(&linked[j], before + j * Width, sizeof a);

        // Backward, each chunk from zero, on the corrected forward values.
#pragma GCC unroll 16
    for (size_t j = 0; j < kVecs; ++j) {
        const size_t at = end + j * Width;
        std::memcpy(&a, d.w + at, sizeof a);
        std::memcpy(&b, d.beta + at, sizeof b);
        run[j] = a + b * linked[j];
        std::memcpy(d.w + at, &run[j], sizeof a);
    }
    for (size_t row = end; row > 0;) {
        row -= K;
#pragma GCC unroll 16
        for (size_t j = 0; j < kVecs; ++j) {
            const size_t at = row + j * Width;
            std::memcpy(&a, d.w + at, sizeof a);
            std::memcpy(&b, d.beta + at, sizeof b);
            std::memcpy(&c, d.gamma + at, sizeof c);
            const Vec fresh = a + b * linked[j];
            run[j] = c * run[j] + fresh;
            std::memcpy(d.w + at, &run[j], sizeof a);
        }
    }

    // The true value just after each chunk.
    double after[K];
    after[K - 1] = 0.0;
    for (size_t k = K - 1; k-- > 0;) after[k] = d.w[k + 1] + d.delta[k + 1] * after[k + 1];
#pragma GCC unroll 16
    for (size_t j = 0; j < kVecs; ++j) std::memcpy(&linked[j], after + j * Width, sizeof a);

    Vec rate[kVecs] = {};
    for (size_t row = 0; row < L * K; row += K) {
#pragma GCC unroll 16
        for (size_t j = 0; j < kVecs; ++j) {
            const size_t at = row + j * Width;
            std::memcpy(&a, d.w + at, sizeof a);
            std::memcpy(&b, d.delta + at, sizeof b);
            std::memcpy(&c, d.decay + at, sizeof c);
            const Vec x = a + b * linked[j];
            std::memcpy(d.out + at, &x, sizeof a);
            rate[j] += c * x;
        }
    }
    double total = 0.0;
    for (size_t j = 0; j < kVecs; ++j)
        for (size_t i = 0; i < Width; ++i) total += rate[j][i];
    return total;
}

#if defined(__x86_64__)
#define SDV_AVX2 __attribute__((target("avx2,fma"), always_inline)) inline

SDV_AVX2 __m256d at(const double* p, size_t i) { return _mm256_loadu_pd(p + i); }

// The right side at i: s in, or in when it comes scaled.
template <bool kPrescaled>
SDV_AVX2 __m256d right_side(const SweepData& d, size_t i) {
    if constexpr (kPrescaled)
        return at(d.in, i);
    else
        return _mm256_mul_pd(at(d.s, i), at(d.in, i));
}

// y = r + alpha y_previous: the running value waits for one multiply-add.
template <bool kPrescaled>
SDV_AVX2 __m256d forward(const SweepData& d, size_t i, __m256d previous) {
    return _mm256_fmadd_pd(at(d.alpha, i), previous, right_side<kPrescaled>(d, i));
}

// x = (w + beta before) + gamma x_next.
SDV_AVX2 __m256d backward(const SweepData& d, size_t i, __m256d before, __m256d next) {
    return _mm256_fmadd_pd(at(d.gamma, i), next, _mm256_fmadd_pd(at(d.beta, i), before, at(d.w, i)));
}

// The same solve with AVX2 and explicit multiply-adds.  A row is four
// vectors, each kept in its own variable so that the running values stay in
// registers.
template <bool kPrescaled>
__attribute__((target("avx2,fma"))) double sweep_avx2(const SweepData& data, double extra) {
    static_assert(LaneSweeps::kLanes == 16, "a row is four vectors of four");
    const SweepData d = data;
    constexpr size_t K = LaneSweeps::kLanes;
    const size_t L = d.length;
    const size_t end = (L - 1) * K;

    // Forward, each chunk from zero.
    __m256d r0 = _mm256_add_pd(right_side<kPrescaled>(d, 0), _mm256_set_pd(0.0, 0.0, 0.0, extra));
    __m256d r1 = right_side<kPrescaled>(d, 4);
    __m256d r2 = right_side<kPrescaled>(d, 8);
    __m256d r3 = right_side<kPrescaled>(d, 12);
    for (size_t row = 0;;) {
        _mm256_storeu_pd(d.w + row, r0);
        _mm256_storeu_pd(d.w + row + 4, r1);
        _mm256_storeu_pd(d.w + row + 8, r2);
        _mm256_storeu_pd(d.w + row + 12, r3);
        row += K;
        if (row >= L * K) break;
        r0 = forward<kPrescaled>(d, row, r0);
        r1 = forward<kPrescaled>(d, row + 4, r1);
        r2 = forward<kPrescaled>(d, row + 8, r2);
        r3 = forward<kPrescaled>(d, row + 12, r3);
    }

    // The true forward value just before each chunk.
    double before[K];
    before[0] = 0.0;
    for (size_t k = 1; k < K; ++k) before[k] = std::fma(d.beta[end + k - 1], before[k - 1], d.w[end + k - 1]);
    const __m256d b0 = at(before, 0), b1 = at(before, 4), b2 = at(before, 8), b3 = at(before, 12);

    // Backward, each chunk from zero, on the corrected forward values.
    const __m256d zero = _mm256_setzero_pd();
    r0 = r1 = r2 = r3 = zero;
    for (size_t row = end + K; row > 0;) {
        row -= K;
        const bool last_row = row == end;  // no value after it within the chunk
        r0 = backward(d, row, b0, last_row ? zero : r0);
        r1 = backward(d, row + 4, b1, last_row ? zero : r1);
        r2 = backward(d, row + 8, b2, last_row ? zero : r2);
        r3 = backward(d, row + 12, b3, last_row ? zero : r3);
        _mm256_storeu_pd(d.w + row, r0);
        _mm256_storeu_pd(d.w + row + 4, r1);
        _mm256_storeu_pd(d.w + row + 8, r2);
        _mm256_storeu_pd(d.w + row + 12, r3);
    }

    // The true value just after each chunk.
    double after[K];
    after[K - 1] = 0.0;
    for (size_t k = K - 1; k-- > 0;) after[k] = std::fma(d.delta[k + 1], after[k + 1], d.w[k + 1]);
    const __m256d a0 = at(after, 0), a1 = at(after, 4), a2 = at(after, 8), a3 = at(after, 12);

    __m256d q0 = zero, q1 = zero, q2 = zero, q3 = zero;
    for (size_t row = 0; row < L * K; row += K) {
        const __m256d x0 = _mm256_fmadd_pd(at(d.delta, row), a0, at(d.w, row));
        const __m256d x1 = _mm256_fmadd_pd(at(d.delta, row + 4), a1, at(d.w, row + 4));
        const __m256d x2 = _mm256_fmadd_pd(at(d.delta, row + 8), a2, at(d.w, row + 8));
        const __m256d x3 = _mm256_fmadd_pd(at(d.delta, row + 12), a3, at(d.w, row + 12));
        _mm256_storeu_pd(d.out + row, x0);
        _mm256_storeu_pd(d.out + row + 4, x1);
        _mm256_storeu_pd(d.out + row + 8, x2);
        _mm256_storeu_pd(d.out + row + 12, x3);
        q0 = _mm256_fmadd_pd(at(d.decay, row), x0, q0);
        q1 = _mm256_fmadd_pd(at(d.decay, row + 4), x1, q1);
        q2 = _mm256_fmadd_pd(at(d.decay, row + 8), x2, q2);
        q3 = _mm256_fmadd_pd(at(d.decay, row + 12), x3, q3);
    }
    double lanes[K];
    _mm256_storeu_pd(lanes, q0);
    _mm256_storeu_pd(lanes + 4, q1);
    _mm256_storeu_pd(lanes + 8, q2);
    _mm256_storeu_pd(lanes + 12, q3);
    double total = 0.0;
    for (double r : lanes) total += r;
    return total;
}
#undef SDV_AVX2
#endif

using SweepFunction = double (*)(const SweepData&, double);

template <bool kPrescaled>
SweepFunction sweep_for(LaneSweeps::Width width) {
#if defined(__x86_64__)
    if (width == LaneSweeps::Width::widest && __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma"))
        return sweep_avx2<kPrescaled>;
#endif
    return sweep_sse2<kPrescaled>;
}

}  // namespace

std::optional<LaneSweeps> LaneSweeps::make(const ChainFactors& factors, const std::vector<double>& decay, Width width) {
    LaneSweeps sweeps;
    sweeps.m_sweep = sweep_for<false>(width);
    sweeps.m_prescaled_sweep = sweep_for<true>(width);
    const size_t n = factors.scale.size();
    const ChainLayout& layout = sweeps.m_layout = ChainLayout::make(n, kLanes);
    sweeps.m_last = layout.slot(n - 1);
    // Padding slots are decoupled unknowns that stay 0.
    sweeps.m_s = layout.to_slots(factors.scaled_storage, 1.0);
    sweeps.m_scale = layout.to_slots(factors.scale, 1.0);
    sweeps.m_alpha = layout.to_slots(factors.alpha);
    sweeps.m_gamma = layout.to_slots(factors.gamma);
    sweeps.m_decay = layout.to_slots(decay);
    const size_t slots = layout.slots();
    sweeps.m_beta.assign(slots, 0.0);
    sweeps.m_delta.assign(slots, 0.0);
    sweeps.m_work.assign(slots, 0.0);
    // beta: product of alpha from the chunk start to here (it carries the
    // value before the chunk); delta: product of gamma from here to the
    // chunk end (it carries the value after the chunk).
    const size_t L = layout.length;
    for (size_t k = 0; k < kLanes; ++k) {
        double beta = 1.0;
        for (size_t t = 0; t < L; ++t) {
            beta *= sweeps.m_alpha[t * kLanes + k];
            sweeps.m_beta[t * kLanes + k] = beta;
        }
        double delta = 1.0;
        for (size_t t = L; t-- > 0;) {
            delta *= sweeps.m_gamma[t * kLanes + k];
            sweeps.m_delta[t * kLanes + k] = delta;
        }
    }
    for (size_t at = 0; at < slots; ++at)
        if (!std::isfinite(sweeps.m_beta[at]) || !std::isfinite(sweeps.m_delta[at])) return std::nullopt;
    return sweeps;
}

void LaneSweeps::load(const std::vector<double>& u) { m_u = m_layout.to_slots(u); }

void LaneSweeps::store(std::vector<double>& u) const { m_layout.to_chain(m_u.data(), u); }

double LaneSweeps::run(const double* in, double* out, double extra, bool prescaled) const {
    const SweepData d{
        m_layout.length, m_work.data(), in, out, m_s.data(), m_alpha.data(), m_beta.data(), m_gamma.data(),
        m_delta.data(),  m_decay.data()};
    return (prescaled ? m_prescaled_sweep : m_sweep)(d, extra);
}

double LaneSweeps::advance(double extra) { return run(m_u.data(), m_u.data(), extra, false); }

double LaneSweeps::solve(const double* r, double* x) const { return run(r, x, 0.0, true); }

}  // namespace sdv
