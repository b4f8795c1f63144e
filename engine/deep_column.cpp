#include "engine/deep_column.h"

#include <algorithm>
#include <cmath>

namespace sdv {

std::vector<double> step_profile_cell_averages(const DepthProfile& block, double dz, int cells) {
    std::vector<double> average(static_cast<size_t>(cells), 0.0);
    size_t j = 0;  // first step that may overlap the current cell
    for (int i = 0; i < cells; ++i) {
        const double a = i * dz;
        const double b = (i + 1) * dz;
        while (j < block.size() && block.z[j] <= a) ++j;
        double integral = 0.0;
        bool inside_one_step = false;
        for (size_t k = j; k < block.size(); ++k) {
            const double top = k == 0 ? 0.0 : block.z[k - 1];
            if (top >= b) break;
            const double bottom = block.z[k];
            if (bottom <= top) continue;  // zero-length step
            if (top <= a && bottom >= b) {
                inside_one_step = true;
                average[static_cast<size_t>(i)] = block.v[k];
                break;
            }
            integral += block.v[k] * (std::min(bottom, b) - std::max(top, a));
        }
        if (!inside_one_step) average[static_cast<size_t>(i)] = integral / dz;
    }
    return average;
}

double property_at(const std::optional<DepthProfile>& block, double scalar, double z) {
    if (!block || block->size() == 0) return scalar;
    for (size_t k = 0; k < block->size(); ++k)
        if (block->z[k] >= z) return block->v[k];
    return block->v.back();
}

double sample_cell_values(const double* values, int cells, double dz, double depth) {
    const double position = depth / dz - 0.5;  // in units of cells from the first centre
    if (!(position > 0.0)) return values[0];
    if (position >= cells - 1) return values[cells - 1];
    const int i = std::min(static_cast<int>(position), cells - 2);
    const double w = position - i;
    return values[i] + w * (values[i + 1] - values[i]);
}

}  // namespace sdv
