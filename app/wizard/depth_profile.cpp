#include "app/wizard/depth_profile.h"

namespace sedtrace {
namespace {

[[noreturn]] void no_such_profile() { basic::raise_error(basic::kSubscriptOutOfRange); }

}  // namespace

int16_t& profile_point_count(ProjectData& pd, int kind) {
    switch (kind) {
        case kConcentrationProfile: return pd.NumVarIC(pd.CurContaminant);
        case kPorosityProfile: return pd.NumVarPor;
        case kFocProfile: return pd.NumVarFoc;
        case kSpecificGravityProfile: return pd.NumVarSG;
    }
    no_such_profile();
}

double& profile_depth(ProjectData& pd, int kind, int point) {
    switch (kind) {
        case kConcentrationProfile: return pd.InitConcDeepSedZ(pd.CurContaminant, point);
        case kPorosityProfile: return pd.DeepSedPorosityZ(point);
        case kFocProfile: return pd.DeepSedFocZ(point);
        case kSpecificGravityProfile: return pd.DeepSedSpecGravZ(point);
    }
    no_such_profile();
}

double& profile_value(ProjectData& pd, int kind, int point) {
    switch (kind) {
        case kConcentrationProfile: return pd.InitConcDeepSed(pd.CurContaminant, point);
        case kPorosityProfile: return pd.LDeepSedPorosity(point);
        case kFocProfile: return pd.DeepSedFoc(point);
        case kSpecificGravityProfile: return pd.DeepSedSpecGrav(point);
    }
    no_such_profile();
}

double& profile_scalar(ProjectData& pd, int kind) {
    switch (kind) {
        case kPorosityProfile: return pd.DeepSedPorosity;
        case kFocProfile: return pd.WghtFracCarbonSolidsInSed;
        case kSpecificGravityProfile: return pd.DeepSedParticleDen;
    }
    no_such_profile();
}

double maximum_profile_depth(const ProjectData& pd) { return pd.L_contamSedDepth - pd.Z_depthOfMixedLayer / 100; }

basic::Status load_profile_rows(ProjectData& pd, int kind) {
    for (int r = 1; r <= kProfileEditorRows; ++r) pd.ProfDepth(r) = pd.ProfValue(r) = 0;
    return basic::run_guarded([&] {
        pd.ProfRows = profile_point_count(pd, kind);
        for (int r = 1; r <= pd.ProfRows; ++r) {
            pd.ProfDepth(r) = profile_depth(pd, kind, r);
            pd.ProfValue(r) = profile_value(pd, kind, r);
        }
    });
}

int first_non_increasing_row(const ProjectData& pd) {
    for (int r = 2; r <= kProfileEditorRows; ++r)
        if (pd.ProfDepth(r) > 0 && pd.ProfDepth(r) <= pd.ProfDepth(r - 1)) return r;
    return 0;
}

basic::Status store_profile_rows(ProjectData& pd, int kind) {
    return basic::run_guarded([&] {
        int16_t rows = 0;
        for (int16_t r = kProfileEditorRows; r >= 1 && rows == 0; --r)
            if (pd.ProfDepth(r) > 0) rows = r;
        int16_t& count = profile_point_count(pd, kind);  // checks the kind before anything is stored
        pd.ProfRows = rows;
        for (int r = 1; r <= rows; ++r) {
            profile_depth(pd, kind, r) = pd.ProfDepth(r);
            profile_value(pd, kind, r) = pd.ProfValue(r);
        }
        count = rows;
        pd.ProjectChanged = true;
    });
}

}  // namespace sedtrace
