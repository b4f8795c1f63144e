#include "app/core/deep_profiles.h"

namespace sedtrace {

void give_default_concentration_profile(ProjectData& pd, int i) {
    if (pd.NumVarIC(i) != 0) return;
    pd.NumVarIC(i) = 1;
    pd.InitConcDeepSed(i, 1) = pd.DeepSedInitConc(i);
    pd.InitConcDeepSedZ(i, 1) = pd.L_contamSedDepth - pd.Z_depthOfMixedLayer / 100;
}

}  // namespace sedtrace
