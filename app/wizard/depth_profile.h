// The depth profiles of the deep sediment as the profile editor edits them:
// one profile at a time, named by its kind, through the editor's buffer of
// 11 rows (ProfDepth, ProfValue, ProfRows in the project record).
//
//   kind 0  the initial concentration of constituent CurContaminant (mg/kg)
//        1  porosity   2  organic-carbon fraction (FOC)   3  specific gravity
//
// Depths are cumulative, in metres below the top of the deep sediment: each
// row's value reaches down to its depth, so the depths must increase. The
// first point of a profile's values mirrors the scalar of the layer.
#pragma once

#include <cstdint>

#include "app/core/project_data.h"
#include "platform/basic/run_error.h"

namespace sedtrace {

inline constexpr int16_t kConcentrationProfile = 0;
inline constexpr int16_t kPorosityProfile = 1;
inline constexpr int16_t kFocProfile = 2;
inline constexpr int16_t kSpecificGravityProfile = 3;

// The profile of a kind: its point count and its points (1..21). A kind
// outside 0..3, or kind 0 without a valid CurContaminant, raises error 9.
int16_t& profile_point_count(ProjectData& pd, int kind);
double& profile_depth(ProjectData& pd, int kind, int point);
double& profile_value(ProjectData& pd, int kind, int point);

// The layer's scalar that point 1 of a deep-sediment profile mirrors (kinds
// 1..3): DeepSedPorosity, WghtFracCarbonSolidsInSed, DeepSedParticleDen.
double& profile_scalar(ProjectData& pd, int kind);

// The depth shown to the user as the greatest: L - Zm / 100 in metres (the
// mixed layer's depth is held in centimetres). For information only.
double maximum_profile_depth(const ProjectData& pd);

// Opening the editor: the buffer cleared, ProfRows = the stored count, and
// the stored points copied into rows 1 on. A profile of more than 11 points
// fails with error 9 after the 11th row, which then stay filled.
basic::Status load_profile_rows(ProjectData& pd, int kind);

// The first row r (2..11) whose depth is above 0 and not above the depth of
// row r - 1; 0 when the depths increase. A row of depth 0 is exempt, and the
// row after it is compared with its 0.
int first_non_increasing_row(const ProjectData& pd);

// OK of the editor: ProfRows = the last row whose depth is above 0 (0 when
// none is), rows 1..ProfRows stored into the profile as they stand (also
// rows of depth 0 among them), its count set to ProfRows; points beyond it
// keep their old contents. Sets ProjectChanged.
basic::Status store_profile_rows(ProjectData& pd, int kind);

}  // namespace sedtrace
