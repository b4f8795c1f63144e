#include "engine/chain.h"

#include "engine/compensated_sum.h"

namespace sdv {

double Chain::sink(size_t i) const {
    double total = decay[i];
    if (i == 0) total += outflow + volatilization;
    if (i + 1 == size()) total += burial;
    return total;
}

double Chain::mass(const std::vector<double>& u) const {
    CompensatedSum total;
    for (size_t i = 0; i < u.size(); ++i) total.add(storage[i] * u[i]);
    return total.value();
}

// Eliminating unknown i-1 leaves column i of the rest with the sum sigma_i
// = c_i + th upper_(i-1) sigma_(i-1)/pivot_(i-1), c_i = storage_i + th
// sink_i, and pivot_i = sigma_i + th lower_(i+1).
ChainFactors factor_chain(const Chain& chain, double th) {
    const size_t n = chain.size();
    ChainFactors f;
    f.scale.resize(n);
    f.scaled_storage.resize(n);
    f.alpha.resize(n);
    f.gamma.resize(n);
    double sigma = 0;
    double pivot = 1;
    for (size_t i = 0; i < n; ++i) {
        double column = chain.storage[i] + th * chain.sink(i);
        if (i > 0) column += th * chain.upper[i - 1] * (sigma / pivot);
        sigma = column;
        pivot = sigma + (i + 1 < n ? th * chain.lower[i + 1] : 0.0);
        f.scale[i] = 1.0 / pivot;
        f.scaled_storage[i] = chain.storage[i] * f.scale[i];
        f.alpha[i] = i > 0 ? th * chain.lower[i] * f.scale[i] : 0.0;
        f.gamma[i] = i + 1 < n ? th * chain.upper[i] * f.scale[i] : 0.0;
    }
    return f;
}

}  // namespace sdv
