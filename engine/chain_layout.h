// The order of the chain's unknowns in the vectors the sweeps work on:
// `lanes` chunks of `length` consecutive unknowns, stored interleaved, so
// that slot t * lanes + k holds offset t of chunk k.  With one lane the
// slots are the chain order itself.  Slots past the last unknown are
// padding: decoupled unknowns that stay 0.
#pragma once

#include <cstddef>
#include <vector>

namespace sdv {

struct ChainLayout {
    size_t size = 0;    // unknowns
    size_t lanes = 1;   // chunks
    size_t length = 0;  // unknowns per chunk

    static ChainLayout make(size_t size, size_t lanes) { return {size, lanes, (size + lanes - 1) / lanes}; }
    size_t slots() const { return lanes * length; }
    size_t slot(size_t i) const { return (i % length) * lanes + i / length; }

    // A chain-order vector in slots, padding set to `padding`, and back.
    std::vector<double> to_slots(const std::vector<double>& values, double padding = 0.0) const {
        std::vector<double> slotted(slots(), padding);
        for (size_t k = 0, i = 0; k < lanes; ++k)
            for (size_t t = 0; t < length && i < size; ++t, ++i) slotted[t * lanes + k] = values[i];
        return slotted;
    }
    void to_chain(const double* slotted, std::vector<double>& values) const {
        values.resize(size);
        for (size_t k = 0, i = 0; k < lanes; ++k)
            for (size_t t = 0; t < length && i < size; ++t, ++i) values[i] = slotted[t * lanes + k];
    }
};

}  // namespace sdv
