// The budget's running totals, each summed with compensation.
#pragma once

#include "engine/chain.h"
#include "engine/compensated_sum.h"

namespace sdv {

struct BudgetSums {
    CompensatedSum inputs, outflow, volatilized, decayed, buried;

    // One step's amounts: the source, and the water, the decay rate sum and
    // the last box each integrated over the step.
    void add(const Chain& chain, double source, double water, double decay_rate, double last) {
        inputs.add(source);
        outflow.add(chain.outflow * water);
        volatilized.add(chain.volatilization * water);
        decayed.add(decay_rate);
        buried.add(chain.burial * last);
    }
    Budget value() const {
        return Budget{inputs.value(), outflow.value(), volatilized.value(), decayed.value(), buried.value()};
    }
};

}  // namespace sdv
