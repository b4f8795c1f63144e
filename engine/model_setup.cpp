#include "engine/model_setup.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/deep_column.h"
#include "engine/engine_constants.h"
#include "engine/input_text.h"
#include "engine/partitioning.h"

namespace sdv {

double Model::load_at(double t, bool from_left) const {
    double load = constant_load;
    for (const auto& series : water_flux) load += kMicrogramsPerGram * (from_left ? series.before(t) : series.at(t));
    for (const auto& series : air_flux) load += kMicrogramsPerKg * Aw * (from_left ? series.before(t) : series.at(t));
    return load;
}

std::vector<double> Model::load_kinks(double end_time) const {
    std::vector<double> kinks;
    for (const auto* list : {&water_flux, &air_flux})
        for (const auto& series : *list)
            for (double t : series.time())
                if (t > 0.0 && t < end_time) kinks.push_back(t);
    std::sort(kinks.begin(), kinks.end());
    kinks.erase(std::unique(kinks.begin(), kinks.end()), kinks.end());
    return kinks;
}

namespace {

std::string line_name(int line) {
    return std::string(sdx_field_key(line)) + " (input.sdx line " + std::to_string(line) + ")";
}

Outcome<void> check_sdx(const SdxInput& in) {
    // Values that must not be negative, by input.sdx line.
    static const int kNonNegative[] = {5, 6, 7, 11, 12, 14, 18, 19, 23, 24, 25, 26, 27, 28, 29, 30, 33, 38, 39};
    for (int line : kNonNegative)
        if (sdx_value(in, line) < 0.0)
            return fail(line_name(line) + " is negative: " + format_number(sdx_value(in, line)));
    if (!(in.Porm > 0.0 && in.Porm < 1.0))
        return fail(line_name(16) + " must lie between 0 and 1: " + format_number(in.Porm));
    if (!(in.Pm > 0.0)) return fail(line_name(37) + " must be greater than 0: " + format_number(in.Pm));
    if (in.H > 0.0 && !(in.Mw > 0.0))
        return fail(line_name(34) + " must be greater than 0 when H is: " + format_number(in.Mw));
    if (in.Kow == 0.0 && in.Kds < 0.0) return fail(line_name(40) + " is negative: " + format_number(in.Kds));
    return {};
}

Outcome<void> check_block(const std::optional<DepthProfile>& block, const char* what, bool open_unit_interval) {
    if (!block) return {};
    for (size_t k = 0; k < block->size(); ++k) {
        const double v = block->v[k];
        const bool ok = open_unit_interval ? (v > 0.0 && v < 1.0) : (v > 0.0);
        if (!ok)
            return fail(std::string("layer.lyr ") + what + " row " + std::to_string(k + 1) +
                        (open_unit_interval ? " must lie between 0 and 1: " : " must be greater than 0: ") +
                        format_number(v));
    }
    return {};
}

Outcome<void> check_layer(const LayerData& layer, const SdxInput& in) {
    const DepthProfile& c = layer.concentration;
    double previous = 0.0;
    for (size_t k = 0; k < c.size(); ++k) {
        if (c.z[k] < 0.0) return fail("layer.lyr concentration row " + std::to_string(k + 1) + " has a negative depth");
        if (c.z[k] < previous)
            return fail("layer.lyr concentration row " + std::to_string(k + 1) + " lies above the row before it");
        if (c.v[k] < 0.0) return fail("layer.lyr concentration row " + std::to_string(k + 1) + " is negative");
        previous = c.z[k];
    }
    const bool porosity_block = layer.porosity && layer.porosity->size() > 0;
    const bool sg_block = layer.sg && layer.sg->size() > 0;
    if (!porosity_block && !(in.Pors > 0.0 && in.Pors < 1.0))
        return fail(line_name(15) + " must lie between 0 and 1: " + format_number(in.Pors));
    if (!sg_block && !(in.Pp > 0.0)) return fail(line_name(17) + " must be greater than 0: " + format_number(in.Pp));
    if (auto r = check_block(layer.porosity, "porosity", true); !r) return r;
    if (auto r = check_block(layer.sg, "SG", false); !r) return r;
    return {};
}

Outcome<void> check_series(const std::vector<FluxSeries>& list, const char* what) {
    for (const auto& series : list)
        for (size_t k = 0; k < series.size(); ++k)
            if (series.flux()[k] < 0.0)
                return fail(std::string(what) + " holds a negative flux at time " + format_number(series.time()[k]));
    return {};
}

// flux down = down * u[p] - up * u[q] across the face between boxes p and q = p + 1.
void add_face(Chain& chain, size_t p, double down, double up) {
    chain.diag[p] -= down;
    chain.upper[p] += up;
    chain.lower[p + 1] += down;
    chain.diag[p + 1] -= up;
}

bool all_finite(const std::vector<double>& values) {
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

}  // namespace

Outcome<Model> build_model(const SdxInput& in, const LayerData& layer, const HkParameters& hk,
                           const std::vector<FluxSeries>& water_flux, const std::vector<FluxSeries>& air_flux,
                           int cells) {
    if (cells < 1) return fail("the grid needs at least one cell");
    if (auto r = check_sdx(in); !r) return r.failure();
    if (auto r = check_layer(layer, in); !r) return r.failure();
    if (auto r = check_series(water_flux, "input.wfx"); !r) return r.failure();
    if (auto r = check_series(air_flux, "input.afx"); !r) return r.failure();

    Model m;
    m.name = in.ChemName;
    m.Q = in.Q == 0.0 ? in.CalcValue1 : in.Q;
    m.Aw = in.Aw == 0.0 ? in.CalcValue1 : in.Aw;
    m.Zw = in.Zw == 0.0 ? in.CalcValue1 : in.Zw;
    if (m.Q < 0.0) return fail("the flow Q is negative after substitution: " + format_number(m.Q));
    if (!(m.Aw > 0.0)) return fail("the water surface area Aw must be greater than 0: " + format_number(m.Aw));
    if (!(m.Zw > 0.0)) return fail("the water depth Zw must be greater than 0: " + format_number(m.Zw));
    if (!(in.Am > 0.0)) return fail(line_name(10) + " must be greater than 0: " + format_number(in.Am));
    if (!(in.Zm > 0.0)) return fail(line_name(9) + " must be greater than 0: " + format_number(in.Zm));
    m.V = m.Aw * m.Zw;

    m.Am = in.Am;
    m.Zm = in.Zm / 100.0;
    m.Vm = m.Am * m.Zm;
    m.Porm = in.Porm;
    m.Pm = in.Pm;
    m.Vr = in.Vr;

    m.Fdw = dissolved_fraction_water(in.Sw, in.Kdw);
    m.Fpw = 1.0 - m.Fdw;
    m.kw = in.Kwd * m.Fdw + in.Kwp * m.Fpw;
    m.Kv = volatilization_velocity(in.Uw, in.H, in.Mw);
    m.Fdpm = porewater_ratio(in.Porm, in.Pm, in.Kdm);
    m.km = sediment_decay(in.Kmd, in.Kmp, in.Porm, m.Fdpm);
    m.kf = water_sediment_transfer(in.Porm, in.Dm, m.Zm);

    // Domain: the contaminated column and as much clean sediment below it.
    const double deepest_row = layer.concentration.size() ? layer.concentration.z.back() : 0.0;
    m.Lc = std::max(in.L - m.Zm, deepest_row);
    if (!(m.Lc > 0.0))
        return fail("the contaminated thickness L - Zm must be greater than 0: " + format_number(in.L - m.Zm));
    m.cells = cells;
    m.L_dom = kDomainFactor * m.Lc;
    m.dz = m.L_dom / cells;

    const size_t n = static_cast<size_t>(cells) + kFirstCell;
    Chain& chain = m.chain;
    chain.storage.assign(n, m.Am * m.dz);
    chain.lower.assign(n, 0.0);
    chain.diag.assign(n, 0.0);
    chain.upper.assign(n, 0.0);
    chain.decay.assign(n, 0.0);
    chain.storage[kWater] = m.V;
    chain.storage[kMixed] = m.Vm;

    // Deep properties at the cell centres.
    const double E = hk.HKEnhancedDiff * kCm2PerSecToM2PerYr;
    const double mix_depth = static_cast<double>(hk.HKEnhancedMixDepth) / 100.0;
    m.fd.resize(static_cast<size_t>(cells));
    std::vector<double> D(static_cast<size_t>(cells));
    std::vector<bool> mixed_zone(static_cast<size_t>(cells));
    for (int i = 0; i < cells; ++i) {
        const double z = (i + 0.5) * m.dz;
        const double phi = property_at(layer.porosity, in.Pors, z);
        const double sg = property_at(layer.sg, in.Pp, z);
        const double foc = property_at(layer.foc, in.Focs, z);
        const double Kd = in.Kow != 0.0 ? kd_from_kow(in.Kow, foc) : in.Kds;
        if (Kd < 0.0)
            return fail("the deep-sediment Kd is negative at depth " + format_number(z) + " m (Kow " +
                        format_number(in.Kow) + " foc " + format_number(foc) + ")");
        const size_t c = static_cast<size_t>(i);
        m.fd[c] = porewater_ratio(phi, sg, Kd);
        D[c] = bulk_diffusivity(phi, in.Dm);
        mixed_zone[c] = z < mix_depth;
        chain.decay[kFirstCell + c] = sediment_decay(in.Ksd, in.Ksp, phi, m.fd[c]) * chain.storage[kFirstCell + c];
    }

    // Water column and its exchange with the mixed layer.
    const double settling = in.Vs * m.Aw * m.Fpw;
    const double release = m.Am * (in.Vr + m.kf * m.Fdpm);
    const double uptake = m.Am * m.kf * m.Fdw;
    chain.outflow = m.Q;
    chain.volatilization = m.Kv * m.Aw * m.Fdw;
    chain.decay[kWater] = m.kw * m.V;
    chain.decay[kMixed] = m.km * m.Vm;
    chain.diag[kWater] = -(chain.outflow + chain.volatilization);
    add_face(chain, kWater, settling + uptake, release);

    // Mixed layer to the first cell: burial, pore water and mixing over half a cell.
    const double g0 = D[0] / (m.dz / 2.0);
    const double e0 = mixed_zone[0] ? E / (m.dz / 2.0) : 0.0;
    add_face(chain, kMixed, m.Am * (in.Vbu + g0 * m.Fdpm + e0), m.Am * (g0 * m.fd[0] + e0));

    for (size_t i = 0; i + 1 < static_cast<size_t>(cells); ++i) {
        const double sum = D[i] + D[i + 1];
        const double g = sum > 0.0 ? 2.0 * D[i] * D[i + 1] / (m.dz * sum) : 0.0;
        const double e = mixed_zone[i] && mixed_zone[i + 1] ? E / m.dz : 0.0;
        add_face(chain, kFirstCell + i, m.Am * (g * m.fd[i] + e + in.Vbu), m.Am * (g * m.fd[i + 1] + e));
    }
    chain.burial = m.Am * in.Vbu;
    chain.diag[n - 1] -= chain.burial;
    for (size_t i = 0; i < n; ++i) chain.diag[i] -= chain.decay[i];

    m.initial.assign(n, 0.0);
    m.initial[kWater] = in.Cw0;
    m.initial[kMixed] = in.Cm0;
    const auto deep = step_profile_cell_averages(layer.concentration, m.dz, cells);
    std::copy(deep.begin(), deep.end(), m.initial.begin() + kFirstCell);

    m.constant_load = m.Q * in.Cin + kMicrogramsPerKg * in.Cload;
    m.water_flux = water_flux;
    m.air_flux = air_flux;

    const double scalars[] = {
        m.V,          m.Vm, m.Fdw, m.Kv, m.Fdpm, m.kf, m.km, m.kw, m.constant_load, chain.outflow, chain.volatilization,
        chain.burial, m.dz};
    if (!std::all_of(std::begin(scalars), std::end(scalars), [](double v) { return std::isfinite(v); }) ||
        !all_finite(chain.diag) || !all_finite(chain.lower) || !all_finite(chain.upper) || !all_finite(chain.decay) ||
        !all_finite(chain.storage) || !all_finite(m.initial) || !all_finite(m.fd))
        return fail("the inputs are too large: derived coefficients overflow");
    if (!(m.dz > 0.0)) return fail("the depth step of the grid is 0");
    return m;
}

}  // namespace sdv
