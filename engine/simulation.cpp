#include "engine/simulation.h"

#include <algorithm>
#include <cmath>

#include "engine/input_text.h"

namespace sdv {

long long total_steps(double end_time, double base_step) { return std::max(1LL, std::llround(end_time / base_step)); }

int substeps_for(const Chain& chain, double base_step) {
    const double lambda = std::max(std::fabs(chain.diag[kWater]) / chain.storage[kWater],
                                   std::fabs(chain.diag[kMixed]) / chain.storage[kMixed]);
    const double wanted = std::ceil(lambda * base_step / kSubstepFraction);
    if (!(wanted < kMaxSubsteps)) return kMaxSubsteps;
    return std::max(1, static_cast<int>(wanted));
}

namespace {

bool all_finite(const std::vector<double>& u) {
    return std::all_of(u.begin(), u.end(), [](double v) { return std::isfinite(v); });
}

Failure not_finite(double t) { return fail("the solution is no longer finite at t = " + format_number(t) + " yr"); }

}  // namespace

Outcome<SimulationSummary> simulate(const Model& model, const HkParameters& hk, const RunSettings& settings,
                                    OutputSink& sink) {
    SimulationSummary summary;
    summary.steps = total_steps(hk.HKEndTime, settings.base_step);
    summary.substeps = settings.substeps > 0 ? settings.substeps : substeps_for(model.chain, settings.base_step);
    summary.h = settings.base_step / summary.substeps;

    const Chain& chain = model.chain;
    ChainIntegrator integrator(chain, model.initial, summary.h, settings.theta, settings.sweeps);
    summary.initial_mass = chain.mass(model.initial);

    const size_t cells = static_cast<size_t>(model.cells);
    std::vector<double> porewater(cells);
    auto emit = [&](long long step) -> Outcome<void> {
        const bool is_row = step % hk.HKTimeSteps == 0 || step == summary.steps;
        const bool is_profile = step % hk.HKPrintFreq == 0 || step == summary.steps;
        if (!is_row && !is_profile) return {};
        const auto& u = integrator.state();
        const double t = static_cast<double>(step) * settings.base_step;
        if (!all_finite(u)) return not_finite(t);
        if (is_row) {
            const OutputRow row{t,
                                u[kWater],
                                u[kMixed],
                                model.release_flux(u[kWater], u[kMixed]),
                                model.volatilization(u[kWater]),
                                model.mixed_mg_per_kg(u[kMixed])};
            if (auto r = sink.row(row); !r) return r;
            ++summary.rows;
        }
        if (is_profile) {
            const std::span<const double> total(u.data() + kFirstCell, cells);
            for (size_t i = 0; i < cells; ++i) porewater[i] = model.fd[i] * total[i];
            if (auto r = sink.profile(t, total, porewater); !r) return r;
            ++summary.profiles;
        }
        return {};
    };

    if (auto r = emit(0); !r) return r.failure();
    const bool varying = model.loads_vary();
    double source = model.load_at(0.0);
    for (long long step = 1; step <= summary.steps; ++step) {
        const double t0 = static_cast<double>(step - 1) * settings.base_step;
        for (int j = 1; j <= summary.substeps; ++j) {
            const double next = varying ? model.load_at(t0 + j * summary.h) : source;
            integrator.advance(source, next);
            source = next;
        }
        if (!std::isfinite(integrator.water())) return not_finite(static_cast<double>(step) * settings.base_step);
        if (auto r = emit(step); !r) return r.failure();
    }

    summary.final_state = integrator.state();
    summary.final_mass = chain.mass(summary.final_state);
    summary.budget = integrator.budget();
    const Budget& b = summary.budget;
    const double expected = summary.initial_mass + b.inputs - b.outflow - b.volatilized - b.decayed - b.buried;
    const double scale = std::max({summary.initial_mass + b.inputs, summary.final_mass, 0.0});
    summary.closure_error = scale > 0.0 ? std::fabs(summary.final_mass - expected) / scale : 0.0;
    if (!std::isfinite(summary.closure_error))
        return not_finite(static_cast<double>(summary.steps) * settings.base_step);
    return summary;
}

}  // namespace sdv
