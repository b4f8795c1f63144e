// The chain water - mixed layer - deep cells, and the factors of the matrix
// an implicit step solves with.
//
// The model is written in conservative form, storage_i du_i/dt = (K u)_i +
// source_i(t), with K tridiagonal and constant in time and the only source
// on the water row (index 0).  Every flux of K moves mass between
// neighbours except the sinks listed in the chain, so each column of K sums
// to minus the sinks of its box.
#pragma once

#include <cstddef>
#include <vector>

namespace sdv {

struct Chain {
    std::vector<double> storage;  // volume of each box (m3)
    std::vector<double> lower;    // K(i, i-1), lower[0] = 0: the flux from box i-1 down into i
    std::vector<double> diag;     // K(i, i)
    std::vector<double> upper;    // K(i, i+1), upper[n-1] = 0: the flux from box i+1 up into i
    // Sinks, as coefficients of u (m3/yr): they are part of diag.
    double outflow = 0;         // on u[0]
    double volatilization = 0;  // on u[0]
    std::vector<double> decay;  // per box
    double burial = 0;          // on u[n-1], leaving the domain

    size_t size() const { return storage.size(); }
    // Everything that leaves the chain from box i, per unit of u[i].
    double sink(size_t i) const;
    // Storage times u, summed with compensation.
    double mass(const std::vector<double>& u) const;
};

// Integrated sinks and sources (ug), each summed with the method's weights.
struct Budget {
    double inputs = 0;
    double outflow = 0;
    double volatilized = 0;
    double decayed = 0;
    double buried = 0;
};

// Factors of T = S - th K (S the storages) for the Thomas algorithm, in the
// form the sweeps use: y_i = scale_i r_i + alpha_i y_(i-1) and x_i = y_i +
// gamma_i x_(i+1) solve T x = r.  T is a column diagonally dominant
// M-matrix, so no pivoting is needed and alpha, gamma >= 0.
struct ChainFactors {
    std::vector<double> scale;           // 1/pivot_i
    std::vector<double> scaled_storage;  // storage_i/pivot_i
    std::vector<double> alpha;           // th lower_i/pivot_i
    std::vector<double> gamma;           // th upper_i/pivot_i
};

// The pivots come from the column sums (storage and sinks) and the
// off-diagonal entries, never from the diagonal: every term is then
// non-negative, so they carry no cancellation however stiff the step
// (th |K| >> S), and the factored matrix keeps the chain's conservation to
// round-off.
ChainFactors factor_chain(const Chain& chain, double th);

}  // namespace sdv
