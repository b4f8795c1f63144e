#include "app/core/bioaccumulation.h"

namespace sedtrace {

std::optional<double> bioaccumulation_potential(const ProjectData& pd) {
    if (pd.OrganicCarbon == 0) return std::nullopt;
    return pd.SedimentConc / pd.OrganicCarbon * pd.PreferenceFactor * pd.LipidContent;
}

}  // namespace sedtrace
