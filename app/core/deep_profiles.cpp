#include "app/core/deep_profiles.h"

namespace sedtrace {

double porosity_at(const ProjectData& pd, double d) {
    if (pd.NumVarPor <= 0) return pd.DeepSedPorosity;
    return step_lookup(d, pd.DeepSedPorosityZ, pd.LDeepSedPorosity, pd.NumVarPor, pd.LDeepSedPorosity(pd.NumVarPor));
}

double specific_gravity_at(const ProjectData& pd, double d) {
    if (pd.NumVarSG <= 0) return pd.DeepSedParticleDen;
    return step_lookup(d, pd.DeepSedSpecGravZ, pd.DeepSedSpecGrav, pd.NumVarSG, pd.DeepSedSpecGrav(pd.NumVarSG));
}

void give_default_concentration_profile(ProjectData& pd, int i) {
    if (pd.NumVarIC(i) != 0) return;
    pd.NumVarIC(i) = 1;
    pd.InitConcDeepSed(i, 1) = pd.DeepSedInitConc(i);
    pd.InitConcDeepSedZ(i, 1) = pd.L_contamSedDepth - pd.Z_depthOfMixedLayer / 100;
}

}  // namespace sedtrace
