#include "app/wizard/page_completeness.h"

#include <algorithm>

#include "app/core/constituent_data.h"

namespace sedtrace {

bool water_column_complete(const ProjectData& pd) {
    const int given = (pd.WaterSurfaceArea > 0) + (pd.WaterDepth > 0) + (pd.FlowThrough > 0) + (pd.Tau > 0);
    return pd.SuspSolidsConcInH2O > 0 && pd.WghtFracCarbonSolidsInH2O > 0 && given >= 3;
}

bool mixed_sediment_complete(const ProjectData& pd) {
    return pd.L_contamSedDepth > 0 && pd.Z_depthOfMixedLayer > 0 && pd.MixedLyrSurfaceArea > 0 &&
           pd.MixedSedPorosity > 0 && pd.MixedSedParticleDen > 0 && pd.WghtFracCarbonSolidsInMixed > 0 &&
           pd.L_contamSedDepth > 0.01;
}

bool deep_sediment_complete(const ProjectData& pd) {
    return pd.DeepSedPorosity > 0 && pd.DeepSedParticleDen > 0 && pd.WghtFracCarbonSolidsInSed > 0;
}

bool velocities_complete(const ProjectData& pd) {
    return (pd.SettlingVelocity > 0) + (pd.BurialVelocity > 0) + (pd.ResusVelocity > 0) >= 2;
}

bool constituent_complete(const ProjectData& pd) {
    const int c = pd.CurContaminant;
    if (c < 1 || c > kMaxConstituents) return false;
    return std::all_of(kConstituentValues.begin(), kConstituentValues.end(), [&](const ConstituentValue& v) {
        if (v.key == "Kdw" || v.key == "Kdm" || v.key == "Kds") return true;
        const double value = (pd.*v.field)(c);
        return v.key == "Mw" ? value > 0 : value >= 0;
    });
}

}  // namespace sedtrace
