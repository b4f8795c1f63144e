// The model of one constituent: validated inputs, derived quantities and the
// conservative chain that the integrator advances.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/chain.h"
#include "engine/flux_file.h"
#include "engine/hk_file.h"
#include "engine/layer_file.h"
#include "engine/outcome.h"
#include "engine/sdx_file.h"

namespace sdv {

// Chain indices: the water column, the mixed layer, then the deep cells.
inline constexpr size_t kWater = 0;
inline constexpr size_t kMixed = 1;
inline constexpr size_t kFirstCell = 2;

struct Model {
    std::string name;

    // Water column (Q, Aw, Zw after the substitution of CalcValue1).
    double Q = 0, Aw = 0, Zw = 0, V = 0;
    double Fdw = 0, Fpw = 0, kw = 0, Kv = 0;

    // Mixed layer; Zm in m.
    double Am = 0, Zm = 0, Vm = 0, Porm = 0, Pm = 0;
    double Fdpm = 0, km = 0, kf = 0, Vr = 0;

    // Deep column on a uniform grid over the domain [0, L_dom].
    int cells = 0;
    double Lc = 0, L_dom = 0, dz = 0;
    std::vector<double> fd;  // pore-water to total ratio per cell

    Chain chain;
    std::vector<double> initial;

    // Water-column loads (ug/yr): constant part and series.
    double constant_load = 0;
    std::vector<FluxSeries> water_flux;  // g/yr
    std::vector<FluxSeries> air_flux;    // kg/m2/yr on Aw
    bool loads_vary() const { return !water_flux.empty() || !air_flux.empty(); }
    // The load at t; from_left: its limit from the left, for a series that
    // jumps at t.
    double load_at(double t, bool from_left = false) const;
    // The times inside (0, end_time) where the load may change its slope:
    // the points of every series, sorted, each once.
    std::vector<double> load_kinks(double end_time) const;

    // Release from the sediments to the water per m2 of Am (ug/m2/yr).
    double release_flux(double Cw, double Cm) const { return Vr * Cm + kf * (Fdpm * Cm - Fdw * Cw); }
    // Volatilization from the water (ug/yr).
    double volatilization(double Cw) const { return Kv * Aw * Fdw * Cw; }
    // The mixed-layer concentration per mass of sediment (mg/kg).
    double mixed_mg_per_kg(double Cm) const { return Cm / ((1.0 - Porm) * Pm * 1.0e6); }
};

// Validates every input the run uses and builds the model; `cells` is the
// grid size (the engine's setting unless a test asks for another).
Outcome<Model> build_model(const SdxInput& input, const LayerData& layer, const HkParameters& hk,
                           const std::vector<FluxSeries>& water_flux, const std::vector<FluxSeries>& air_flux,
                           int cells);

}  // namespace sdv
