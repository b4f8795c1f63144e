// The passes of the adaptive integrator over the vectors of a chain, in the
// slots of a ChainLayout.  They are built for the widest vector unit the
// processor has and for the baseline one, chosen when the program loads.
#pragma once

#include <cstddef>

#include "engine/chain_layout.h"

namespace sdv::passes {

// (K x) in flux form: face[j] = down[j] x[j] - up[j] x[below j], the flux
// across the face below slot j, and out[j] = face[above j] - face[j] -
// sink[j] x[j].
void rates(const ChainLayout& layout, const double* down, const double* up, const double* sink, const double* x,
           double* face, double* out);

// R = S u + c f and r = scale R.
void trapezoidal_rhs(size_t n, const double* S, const double* u, const double* f, double c, const double* scale,
                     double* R, double* r);

// R = S (u + c (v - u)) and r = scale R.
void bdf2_rhs(size_t n, const double* S, const double* u, const double* v, double c, const double* scale, double* R,
              double* r);

// out = (R + c f) / S.
void balance(size_t n, const double* R, const double* f, double c, const double* S, double* out);

// r = scale (a f1 + b f2 + c f3).
void combine(size_t n, const double* scale, double a, const double* f1, double b, const double* f2, double c,
             const double* f3, double* r);

// sum_j w[j] x[j].
double weighted_sum(size_t n, const double* w, const double* x);

// max_j mask[j] |x[j]|.
double masked_peak(size_t n, const double* mask, const double* x);

// max_j |e[j]| / (atol[j] + rtol max(|u[j]|, |v[j]|)), a zero tolerance
// counting as the smallest normal number; infinity when an e or a v is not
// finite.
double error_ratio(size_t n, const double* e, const double* u, const double* v, const double* atol, double rtol);

}  // namespace sdv::passes
