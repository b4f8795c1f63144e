// Reading the layer blocks onto the grid of the deep sediment column.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "engine/layer_file.h"

namespace sdv {

// Cell averages of the block-1 step function: v_j holds on (z_{j-1}, z_j]
// with z_0 = 0 and 0 below the last row.  A cell that lies inside one step
// gets that step's value exactly.  The rows must have non-decreasing depths.
std::vector<double> step_profile_cell_averages(const DepthProfile& block, double dz, int cells);

// A property at depth z: the value of the first point in stored order whose
// depth is at least z, the last point's value beyond them all, and `scalar`
// when the block is absent or empty.
double property_at(const std::optional<DepthProfile>& block, double scalar, double z);

// A cell-centred quantity at depth d: linear between centres, held above the
// first centre and below the last.
double sample_cell_values(const double* values, int cells, double dz, double depth);

}  // namespace sdv
