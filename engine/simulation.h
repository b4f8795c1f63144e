// The time loop: output rows and profile blocks at the base steps, the
// integrator in between.
#pragma once

#include <span>
#include <vector>

#include "engine/chain_integrator.h"
#include "engine/engine_constants.h"
#include "engine/hk_file.h"
#include "engine/model_setup.h"
#include "engine/outcome.h"
#include "engine/tr_bdf2_integrator.h"

namespace sdv {

enum class Integrator {
    tr_bdf2,  // adaptive, second order: the engine's own
    theta,    // fixed substeps: backward Euler (theta 1), the reference for tests
};

struct RunSettings {
    int cells = kCells;
    double base_step = kBaseStep;
    Integrator integrator = Integrator::tr_bdf2;
    Sweeps sweeps = Sweeps::fastest;
    // The adaptive integrator.
    double relative_tolerance = kRelativeTolerance;
    double max_step = 0;  // yr; 0: only the output times bound the steps
    bool record_steps = false;
    // The fixed-step reference.
    double theta = 1.0;
    int substeps = 0;  // 0: chosen from the stiffness of the water and mixed boxes
};

struct OutputRow {
    double t = 0;
    double Cw = 0;              // ug/m3 water
    double Cm = 0;              // ug/m3 bulk mixed sediment
    double flux = 0;            // ug/m2/yr from the sediments into the water
    double volatilization = 0;  // ug/yr
    double mixed_mg_per_kg = 0;
};

// Receives the results as they are computed.
class OutputSink {
public:
    virtual ~OutputSink() = default;
    virtual Outcome<void> row(const OutputRow& row) = 0;
    // Cell values of the deep column: total and pore-water concentrations.
    virtual Outcome<void> profile(double t, std::span<const double> total, std::span<const double> porewater) = 0;
};

struct SimulationSummary {
    long long steps = 0;  // base steps
    Integrator integrator = Integrator::tr_bdf2;
    double theta = 1.0;
    // The adaptive integrator.
    double relative_tolerance = 0;
    StepStatistics step_statistics;
    std::vector<double> step_ends;  // when recorded
    // The fixed-step reference.
    int substeps = 0;
    double h = 0;

    long long rows = 0;
    long long profiles = 0;
    double initial_mass = 0;
    double final_mass = 0;
    Budget budget;
    double closure_error = 0;  // relative
    std::vector<double> final_state;
};

// Base steps of a run: max(1, round(HKEndTime / step)).
long long total_steps(double end_time, double base_step);

// Substeps of the fixed-step reference: m = min(1000, max(1, ceil(lambda *
// step / 0.05))), lambda the larger rate of the water and mixed boxes.
int substeps_for(const Chain& chain, double base_step);

Outcome<SimulationSummary> simulate(const Model& model, const HkParameters& hk, const RunSettings& settings,
                                    OutputSink& sink);

}  // namespace sdv
