// Small helpers of the solver tests: run settings, grids and runs that
// must succeed.
#pragma once

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/model_setup.h"
#include "engine/simulation.h"
#include "tests/engine/engine_fixture.h"

namespace sdv::test {

inline HkParameters hk_for(double end_time, long long row_every = 1, long long profile_every = 1) {
    HkParameters hk;
    hk.HKEndTime = end_time;
    hk.HKTimeSteps = row_every;
    hk.HKPrintFreq = profile_every;
    hk.HKPrintLayers = 10;
    return hk;
}

inline LayerData uniform_layer(double depth, double value) {
    LayerData layer;
    layer.concentration = {{depth}, {value}};
    return layer;
}

inline Model must_build(const SdxInput& in, const LayerData& layer, const HkParameters& hk, int cells,
                        const std::vector<FluxSeries>& water = {}, const std::vector<FluxSeries>& air = {}) {
    auto m = build_model(in, layer, hk, water, air, cells);
    EXPECT_TRUE(m) << m.reason();
    return m ? std::move(*m) : Model{};
}

inline SimulationSummary must_simulate(const Model& m, const HkParameters& hk, const RunSettings& settings,
                                       MemorySink& sink) {
    auto s = simulate(m, hk, settings, sink);
    EXPECT_TRUE(s) << s.reason();
    return s ? *s : SimulationSummary{};
}

// The engine's own integrator on a grid of `cells`.
inline RunSettings adaptive(int cells) {
    RunSettings s;
    s.cells = cells;
    return s;
}

// The fixed-step reference: theta 1 is backward Euler; substeps 0 chooses
// them from the stiffness.
inline RunSettings reference(int cells, double theta = 1.0, int substeps = 0) {
    RunSettings s;
    s.cells = cells;
    s.integrator = Integrator::theta;
    s.theta = theta;
    s.substeps = substeps;
    return s;
}

}  // namespace sdv::test
