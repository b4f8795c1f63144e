#include "app/core/constituent_data.h"

namespace sedtrace {

void reset_constituent(ProjectData& pd, int c) {
    pd.NumVarIC(c) = 0;
    pd.ProfileMaxConc(c) = 0;
    pd.PwProfileMaxConc(c) = 0;
    pd.ProfileMaxMgKg(c) = 0;
    for (const ConstituentValue& value : kConstituentValues) (pd.*value.field)(c) = 0;
    for (auto derived : kDerivedConstituentValues) (pd.*derived)(c) = 0;
    pd.ChemName(c) = "0";
    pd.ChemCASID(c) = "0";
    pd.WaterFlux(c).Clear();
    pd.AirFlux(c).Clear();
}

basic::Status RemoveConstituent(ProjectData& pd, int k) {
    const int n = pd.NumContaminants;
    if (k < 1 || k > n || n > kMaxConstituents) return basic::Status::failure(basic::kSubscriptOutOfRange);
    for (int i = k; i < n; ++i) {
        for (const ConstituentValue& value : kConstituentValues) (pd.*value.field)(i) = (pd.*value.field)(i + 1);
        for (auto derived : kDerivedConstituentValues) (pd.*derived)(i) = (pd.*derived)(i + 1);
        for (auto series : kConstituentSeries) (pd.*series)(i) = (pd.*series)(i + 1);
        pd.ChemName(i) = pd.ChemName(i + 1);
        pd.ChemCASID(i) = pd.ChemCASID(i + 1);
        pd.NumVarIC(i) = pd.NumVarIC(i + 1);
        for (int p = 1; p <= kMaxProfilePoints; ++p) {
            pd.InitConcDeepSedZ(i, p) = pd.InitConcDeepSedZ(i + 1, p);
            pd.InitConcDeepSed(i, p) = pd.InitConcDeepSed(i + 1, p);
        }
    }
    reset_constituent(pd, n);
    pd.GroundWaterFlux(n).Clear();
    pd.NumContaminants = n - 1;
    return basic::Status();
}

}  // namespace sedtrace
