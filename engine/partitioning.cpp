#include "engine/partitioning.h"

#include <cmath>

#include "engine/engine_constants.h"

namespace sdv {

double dissolved_fraction_water(double Sw, double Kdw) { return 1.0 / (1.0 + Sw * Kdw); }

double porewater_ratio(double porosity, double specific_gravity, double Kd) {
    return 1.0 / (porosity + (1.0 - porosity) * specific_gravity * kGramsPerM3PerSG * Kd);
}

double sediment_decay(double k_dissolved, double k_particulate, double porosity, double Fd) {
    const double dissolved_share = porosity * Fd;
    return k_dissolved * dissolved_share + k_particulate * (1.0 - dissolved_share);
}

double tortuosity_squared(double porosity) { return 1.0 - std::log(porosity * porosity); }

double bulk_diffusivity(double porosity, double Dm_cm2_per_s) {
    return porosity * Dm_cm2_per_s * kCm2PerSecToM2PerYr / tortuosity_squared(porosity);
}

double water_sediment_transfer(double porosity_mixed, double Dm_cm2_per_s, double Zm_m) {
    return bulk_diffusivity(porosity_mixed, Dm_cm2_per_s) / (Zm_m / 2.0);
}

double volatilization_velocity(double U, double H, double Mw) {
    if (H == 0.0) return 0.0;
    const double Kg = std::pow(18.0 / Mw, 0.25) * 61320.0 * U;
    const double KL = std::pow(32.0 / Mw, 0.25) * 365.0 * ((std::pow(U, 0.5) * 0.728 - U * 0.317) + U * U * 0.0372);
    const double Hdim = H / 0.0233871;
    const double denominator = Kg * Hdim + KL;
    if (denominator == 0.0) return 0.0;
    return KL * Kg * Hdim / denominator;
}

double kd_from_kow(double Kow, double foc) { return 0.617 * Kow * foc / 1.0e6; }

}  // namespace sdv
