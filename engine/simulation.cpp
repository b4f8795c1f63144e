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

// A kink of a loading series this close to a time the steps land on anyway
// (relative to the base step) is taken to lie there.
constexpr double kKinkMerge = 1.0e-6;

bool all_finite(const std::vector<double>& u) {
    return std::all_of(u.begin(), u.end(), [](double v) { return std::isfinite(v); });
}

Failure not_finite(double t) { return fail("the solution is no longer finite at t = " + format_number(t) + " yr"); }

// Rows at every HKTimeSteps-th base step, profiles at every HKPrintFreq-th,
// both at the last.
class Outputs {
public:
    Outputs(const Model& model, const HkParameters& hk, double base_step, OutputSink& sink, SimulationSummary& summary)
        : m_model(model),
          m_hk(hk),
          m_base_step(base_step),
          m_sink(sink),
          m_summary(summary),
          m_porewater(static_cast<size_t>(model.cells)) {}

    bool due(long long step) const {
        return step % m_hk.HKTimeSteps == 0 || step % m_hk.HKPrintFreq == 0 || step == m_summary.steps;
    }
    long long next_after(long long step) const {
        return std::min({(step / m_hk.HKTimeSteps + 1) * m_hk.HKTimeSteps,
                         (step / m_hk.HKPrintFreq + 1) * m_hk.HKPrintFreq, m_summary.steps});
    }

    Outcome<void> write(long long step, const std::vector<double>& u) {
        const double t = static_cast<double>(step) * m_base_step;
        if (!all_finite(u)) return not_finite(t);
        if (step % m_hk.HKTimeSteps == 0 || step == m_summary.steps) {
            const OutputRow row{t,
                                u[kWater],
                                u[kMixed],
                                m_model.release_flux(u[kWater], u[kMixed]),
                                m_model.volatilization(u[kWater]),
                                m_model.mixed_mg_per_kg(u[kMixed])};
            if (auto r = m_sink.row(row); !r) return r;
            ++m_summary.rows;
        }
        if (step % m_hk.HKPrintFreq == 0 || step == m_summary.steps) {
            const std::span<const double> total(u.data() + kFirstCell, m_porewater.size());
            for (size_t i = 0; i < m_porewater.size(); ++i) m_porewater[i] = m_model.fd[i] * total[i];
            if (auto r = m_sink.profile(t, total, m_porewater); !r) return r;
            ++m_summary.profiles;
        }
        return {};
    }

private:
    const Model& m_model;
    const HkParameters& m_hk;
    double m_base_step;
    OutputSink& m_sink;
    SimulationSummary& m_summary;
    std::vector<double> m_porewater;
};

Outcome<void> run_fixed_steps(const Model& model, const RunSettings& settings, Outputs& outputs,
                              SimulationSummary& summary) {
    summary.substeps = settings.substeps > 0 ? settings.substeps : substeps_for(model.chain, settings.base_step);
    summary.h = settings.base_step / summary.substeps;
    ChainIntegrator integrator(model.chain, model.initial, summary.h, settings.theta, settings.sweeps);

    if (auto r = outputs.write(0, integrator.state()); !r) return r;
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
        if (outputs.due(step))
            if (auto r = outputs.write(step, integrator.state()); !r) return r;
    }
    summary.final_state = integrator.state();
    summary.budget = integrator.budget();
    return {};
}

Outcome<void> run_adaptive(const Model& model, const RunSettings& settings, Outputs& outputs,
                           SimulationSummary& summary) {
    const double end_time = static_cast<double>(summary.steps) * settings.base_step;
    TrBdf2Integrator::Settings how;
    how.relative_tolerance = settings.relative_tolerance;
    how.max_step = settings.max_step;
    how.sweeps = settings.sweeps;
    how.record_steps = settings.record_steps;
    TrBdf2Integrator integrator(model.chain, model.initial, end_time, how);
    const double constant = model.load_at(0.0);
    const WaterSource source =
        model.loads_vary() ? WaterSource([&model](double t, bool from_left) { return model.load_at(t, from_left); })
                           : WaterSource([constant](double, bool) { return constant; });

    if (auto r = outputs.write(0, integrator.state()); !r) return r;
    const std::vector<double> kinks = model.load_kinks(end_time);
    const double merge = kKinkMerge * settings.base_step;
    size_t k = 0;
    for (long long step = 0; step < summary.steps;) {
        step = outputs.next_after(step);
        const double t = static_cast<double>(step) * settings.base_step;
        for (; k < kinks.size() && kinks[k] < t; ++k) {
            if (kinks[k] <= integrator.time() + merge || kinks[k] >= t - merge) continue;
            if (auto r = integrator.advance_to(kinks[k], source); !r) return r;
        }
        if (auto r = integrator.advance_to(t, source); !r) return r;
        if (auto r = outputs.write(step, integrator.state()); !r) return r;
    }
    summary.step_statistics = integrator.statistics();
    summary.step_ends = integrator.step_ends();
    summary.final_state = integrator.state();
    summary.budget = integrator.budget();
    return {};
}

}  // namespace

Outcome<SimulationSummary> simulate(const Model& model, const HkParameters& hk, const RunSettings& settings,
                                    OutputSink& sink) {
    SimulationSummary summary;
    summary.steps = total_steps(hk.HKEndTime, settings.base_step);
    summary.integrator = settings.integrator;
    summary.theta = settings.theta;
    summary.relative_tolerance = settings.relative_tolerance;
    summary.initial_mass = model.chain.mass(model.initial);

    Outputs outputs(model, hk, settings.base_step, sink, summary);
    const auto run = settings.integrator == Integrator::tr_bdf2 ? run_adaptive(model, settings, outputs, summary)
                                                                : run_fixed_steps(model, settings, outputs, summary);
    if (!run) return run.failure();

    summary.final_mass = model.chain.mass(summary.final_state);
    const Budget& b = summary.budget;
    const double expected = summary.initial_mass + b.inputs - b.outflow - b.volatilized - b.decayed - b.buried;
    const double scale = std::max({summary.initial_mass + b.inputs, summary.final_mass, 0.0});
    summary.closure_error = scale > 0.0 ? std::fabs(summary.final_mass - expected) / scale : 0.0;
    if (!std::isfinite(summary.closure_error))
        return not_finite(static_cast<double>(summary.steps) * settings.base_step);
    return summary;
}

}  // namespace sdv
