// The constituent's derived values: partition coefficients, dissolved and
// particulate fractions and the volatilization rate (two-film model). The
// one calculation behind the constituent page, the choice of operation, the
// viewer road and the host's result writers; it reads and writes only the
// project record, so no page is needed for it.
#pragma once

#include "app/core/project_data.h"
#include "platform/basic/run_error.h"

namespace sedtrace {

// Derives constituent c's values in order, storing each the moment it is
// computed:
//   1. Kdw, Kdm, Kds = Foc x 0.617 x Kow / 1e6 of each layer (only when Kow is not 0)
//   2. Fdw = 1 / (Sw x Kdw + 1)               3. Fpw = 1 - Fdw
//   4. Fdpm = 1 / ((1 - Porm) x Pm x 1e6 x Kdm + Porm)
//   5. Fdps = 1 / ((1 - Pors) x Pp x 1e6 x Kds + Pors)
//   6-10. the volatilization rate Kv / Zw x Fdw from the gas- and liquid-side
//         transfer coefficients (wind speed, molecular weight) and Henry's
//         constant; Zw is the effective water depth (the derived one where
//         the depth is 0).
// A step that divides by 0 (error 11; 0/0 is the runtime's overflow, 6),
// overflows (6) or takes a root of a negative number (5) stops there: the
// earlier steps keep their results, the later fields their old values. A
// constituent number outside 1..20 stores nothing (error 9). No message.
basic::Status derive_constituent_values(ProjectData& pd, int c);

// The page's Recalculate for CurContaminant: the derivation above, and on a
// failure the message "An error occurred while calculating model variables.
// Check that all required values have been input." (critical, titled
// "Calculation Error"), in every mode. Returns normally either way.
void Recalculate(ProjectData& pd);

// Recalculate for every constituent 1..NumContaminants in turn, with
// CurContaminant set to each; CurContaminant is restored afterwards.
void RecalculateAll(ProjectData& pd);

// The mass transfer velocity between water and sediment shown with the
// derived values (cm/s): MixedSedPorosity cubed x MolecularDiffusivity(c).
double mass_transfer_velocity(const ProjectData& pd, int c);

}  // namespace sedtrace
