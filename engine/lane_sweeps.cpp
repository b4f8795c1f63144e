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
    double* u;
    const double* s;
    const double* alpha;
    const double* beta;
    const double* gamma;
    const double* delta;
    const double* decay;
};

namespace {

typedef double Vec2 __attribute__((vector_size(16)));

// One substep on vectors of two doubles, which every x86-64 has (and other
// targets emulate).  The loops over the vectors of a row are unrolled so
// that the running values stay in registers; loads and stores go through
// memcpy, so no alignment is assumed.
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
        std::memcpy(&a, d.s + j * Width, sizeof a);
        std::memcpy(&b, d.u + j * Width, sizeof b);
        run[j] = a * b;
    }
    run[0][0] += extra;
#pragma GCC unroll 16
    for (size_t j = 0; j < kVecs; ++j) std::memcpy(d.w + j * Width, &run[j], sizeof a);
    for (size_t row = K; row < L * K; row += K) {
#pragma GCC unroll 16
        for (size_t j = 0; j < kVecs; ++j) {
            const size_t at = row + j * Width;
            std::memcpy(&a, d.s + at, sizeof a);
            std::memcpy(&b, d.u + at, sizeof b);
            std::memcpy(&c, d.alpha + at, sizeof c);
            const Vec fresh = a * b;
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
            std::memcpy(d.u + at, &x, sizeof a);
            rate[j] += c * x;
        }
    }
    double total = 0.0;
    for (size_t j = 0; j < kVecs; ++j)
        for (size_t i = 0; i < Width; ++i) total += rate[j][i];
    return total;
}

#if defined(__x86_64__)
// The same substep with AVX2 and explicit multiply-adds, ordered so that the
// running value of a chain waits for one multiply-add per row only.
__attribute__((target("avx2,fma"))) double sweep_avx2(const SweepData& data, double extra) {
    const SweepData d = data;
    constexpr size_t K = LaneSweeps::kLanes;
    constexpr size_t kVecs = K / 4;
    const size_t L = d.length;
    const size_t end = (L - 1) * K;
    __m256d run[kVecs];
    __m256d linked[kVecs];

#pragma GCC unroll 16
    for (size_t j = 0; j < kVecs; ++j)
        run[j] = _mm256_mul_pd(_mm256_loadu_pd(d.s + 4 * j), _mm256_loadu_pd(d.u + 4 * j));
    run[0] = _mm256_add_pd(run[0], _mm256_set_pd(0.0, 0.0, 0.0, extra));
#pragma GCC unroll 16
    for (size_t j = 0; j < kVecs; ++j) _mm256_storeu_pd(d.w + 4 * j, run[j]);
    for (size_t row = K; row < L * K; row += K) {
#pragma GCC unroll 16
        for (size_t j = 0; j < kVecs; ++j) {
            const size_t at = row + 4 * j;
            const __m256d fresh = _mm256_mul_pd(_mm256_loadu_pd(d.s + at), _mm256_loadu_pd(d.u + at));
            run[j] = _mm256_fmadd_pd(_mm256_loadu_pd(d.alpha + at), run[j], fresh);
            _mm256_storeu_pd(d.w + at, run[j]);
        }
    }

    double before[K];
    before[0] = 0.0;
    for (size_t k = 1; k < K; ++k) before[k] = std::fma(d.beta[end + k - 1], before[k - 1], d.w[end + k - 1]);
#pragma GCC unroll 16
    for (size_t j = 0; j < kVecs; ++j) linked[j] = _mm256_loadu_pd(before + 4 * j);

#pragma GCC unroll 16
    for (size_t j = 0; j < kVecs; ++j) {
        const size_t at = end + 4 * j;
        run[j] = _mm256_fmadd_pd(_mm256_loadu_pd(d.beta + at), linked[j], _mm256_loadu_pd(d.w + at));
        _mm256_storeu_pd(d.w + at, run[j]);
    }
    for (size_t row = end; row > 0;) {
        row -= K;
#pragma GCC unroll 16
        for (size_t j = 0; j < kVecs; ++j) {
            const size_t at = row + 4 * j;
            const __m256d fresh =
                _mm256_fmadd_pd(_mm256_loadu_pd(d.beta + at), linked[j], _mm256_loadu_pd(d.w + at));
            run[j] = _mm256_fmadd_pd(_mm256_loadu_pd(d.gamma + at), run[j], fresh);
            _mm256_storeu_pd(d.w + at, run[j]);
        }
    }

    double after[K];
    after[K - 1] = 0.0;
    for (size_t k = K - 1; k-- > 0;) after[k] = std::fma(d.delta[k + 1], after[k + 1], d.w[k + 1]);
#pragma GCC unroll 16
    for (size_t j = 0; j < kVecs; ++j) linked[j] = _mm256_loadu_pd(after + 4 * j);

    __m256d rate[kVecs];
#pragma GCC unroll 16
    for (size_t j = 0; j < kVecs; ++j) rate[j] = _mm256_setzero_pd();
    for (size_t row = 0; row < L * K; row += K) {
#pragma GCC unroll 16
        for (size_t j = 0; j < kVecs; ++j) {
            const size_t at = row + 4 * j;
            const __m256d x = _mm256_fmadd_pd(_mm256_loadu_pd(d.delta + at), linked[j], _mm256_loadu_pd(d.w + at));
            _mm256_storeu_pd(d.u + at, x);
            rate[j] = _mm256_fmadd_pd(_mm256_loadu_pd(d.decay + at), x, rate[j]);
        }
    }
    double lanes[K];
#pragma GCC unroll 16
    for (size_t j = 0; j < kVecs; ++j) _mm256_storeu_pd(lanes + 4 * j, rate[j]);
    double total = 0.0;
    for (double r : lanes) total += r;
    return total;
}
#endif

using SweepFunction = double (*)(const SweepData&, double);

const SweepFunction portable_sweep = sweep_sse2;

SweepFunction widest_sweep() {
#if defined(__x86_64__)
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma")) return sweep_avx2;
#endif
    return sweep_sse2;
}

}  // namespace

std::optional<LaneSweeps> LaneSweeps::make(const std::vector<double>& scaled_storage,
                                           const std::vector<double>& alpha, const std::vector<double>& gamma,
                                           const std::vector<double>& decay, Width width) {
    LaneSweeps sweeps;
    sweeps.m_sweep = width == Width::widest ? widest_sweep() : portable_sweep;
    const size_t n = scaled_storage.size();
    sweeps.m_size = n;
    sweeps.m_length = (n + kLanes - 1) / kLanes;
    const size_t slots = sweeps.m_length * kLanes;
    sweeps.m_last = sweeps.slot(n - 1);
    // Padding slots are decoupled unknowns that stay 0.
    sweeps.m_s.assign(slots, 1.0);
    sweeps.m_alpha.assign(slots, 0.0);
    sweeps.m_beta.assign(slots, 0.0);
    sweeps.m_gamma.assign(slots, 0.0);
    sweeps.m_delta.assign(slots, 0.0);
    sweeps.m_decay.assign(slots, 0.0);
    sweeps.m_u.assign(slots, 0.0);
    sweeps.m_work.assign(slots, 0.0);
    for (size_t i = 0; i < n; ++i) {
        const size_t at = sweeps.slot(i);
        sweeps.m_s[at] = scaled_storage[i];
        sweeps.m_alpha[at] = alpha[i];
        sweeps.m_gamma[at] = gamma[i];
        sweeps.m_decay[at] = decay[i];
    }
    // beta: product of alpha from the chunk start to here (it carries the
    // value before the chunk); delta: product of gamma from here to the
    // chunk end (it carries the value after the chunk).
    const size_t L = sweeps.m_length;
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

void LaneSweeps::load(const std::vector<double>& u) {
    for (size_t i = 0; i < m_size; ++i) m_u[slot(i)] = u[i];
}

void LaneSweeps::store(std::vector<double>& u) const {
    u.resize(m_size);
    for (size_t i = 0; i < m_size; ++i) u[i] = m_u[slot(i)];
}

double LaneSweeps::advance(double extra) {
    const SweepData d{m_length,        m_work.data(),  m_u.data(),     m_s.data(),    m_alpha.data(),
                      m_beta.data(),   m_gamma.data(), m_delta.data(), m_decay.data()};
    return m_sweep(d, extra);
}

}  // namespace sdv
