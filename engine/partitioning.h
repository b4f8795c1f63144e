// The partition, transfer and volatilization formulas of the model, in the
// engine's units (ug, m, yr).
#pragma once

namespace sdv {

// Dissolved fraction in the water column: 1/(1 + Sw*Kdw).
double dissolved_fraction_water(double Sw, double Kdw);

// Pore-water to total ratio of a sediment: 1/(phi + (1-phi)*rho*Kd),
// rho = SG*1e6 g/m3.  The dissolved share of the total is phi times it.
double porewater_ratio(double porosity, double specific_gravity, double Kd);

// First-order decay of the total of a sediment with dissolved and
// particulate rates: kd*phi*Fd + kp*(1 - phi*Fd).
double sediment_decay(double k_dissolved, double k_particulate, double porosity, double Fd);

// Tortuosity squared, 1 - ln(phi^2).
double tortuosity_squared(double porosity);

// Pore-water diffusivity per bulk area, phi*Dm'/theta^2 in m2/yr, from the
// molecular diffusivity in cm2/s.
double bulk_diffusivity(double porosity, double Dm_cm2_per_s);

// Water-sediment mass-transfer coefficient kf = D_bulk/(Zm/2) in m/yr,
// Zm in m.
double water_sediment_transfer(double porosity_mixed, double Dm_cm2_per_s, double Zm_m);

// Overall volatilization velocity Kv in m/yr, exactly as the program's
// constituent page computes it (wind U in m/s, H in atm m3/mol, Mw in
// g/mol); 0 when H is 0 or the denominator vanishes.
double volatilization_velocity(double U, double H, double Mw);

// Kd of a sediment from Kow and foc (m3/g).
double kd_from_kow(double Kow, double foc);

}  // namespace sdv
