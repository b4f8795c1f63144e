#include "app/core/constituent_data.h"

namespace sedtrace {
namespace {

// Every per-constituent value that a constituent carries with it.
template <class F>
void for_each_constituent_value(ProjectData& pd, F&& f) {
    f(pd.ChemName);
    f(pd.ChemCASID);
    f(pd.MolecularDiffusivity);
    f(pd.HLC);
    f(pd.MW);
    f(pd.Kow);
    f(pd.DecayCoeffDissContInH2O);
    f(pd.DecayCoeffPartContInH2O);
    f(pd.DecayCoeffDissContInMixed);
    f(pd.DecayCoeffPartContInMixed);
    f(pd.DecayCoeffDissContInDeepSed);
    f(pd.DecayCoeffPartContInDeepSed);
    f(pd.ContamConcInH2O);
    f(pd.WaterInflowConc);
    f(pd.ExternalLoad);
    f(pd.InitconcMixedLyr);
    f(pd.DeepSedInitConc);
    f(pd.KdwPartitionCoeff);
    f(pd.KdmPartitionCoeff);
    f(pd.KdsPartitionCoeff);
    f(pd.Fdw);
    f(pd.Fpw);
    f(pd.Fdpm);
    f(pd.Fdps);
    f(pd.VolatilizationRate);
    f(pd.WaterFlux);
    f(pd.AirFlux);
    f(pd.GroundWaterFlux);
    f(pd.NumVarIC);
}

}  // namespace

void reset_constituent(ProjectData& pd, int c) {
    pd.NumVarIC(c) = 0;
    pd.ProfileMaxConc(c) = 0;
    pd.PwProfileMaxConc(c) = 0;
    pd.ProfileMaxMgKg(c) = 0;
    pd.ContamConcInH2O(c) = 0;
    pd.WaterInflowConc(c) = 0;
    pd.ExternalLoad(c) = 0;
    pd.InitconcMixedLyr(c) = 0;
    pd.DecayCoeffDissContInH2O(c) = 0;
    pd.DecayCoeffPartContInH2O(c) = 0;
    pd.DecayCoeffDissContInMixed(c) = 0;
    pd.DecayCoeffPartContInMixed(c) = 0;
    pd.DecayCoeffDissContInDeepSed(c) = 0;
    pd.DecayCoeffPartContInDeepSed(c) = 0;
    pd.MolecularDiffusivity(c) = 0;
    pd.DeepSedInitConc(c) = 0;
    pd.HLC(c) = 0;
    pd.MW(c) = 0;
    pd.Kow(c) = 0;
    pd.ChemName(c) = "0";
    pd.ChemCASID(c) = "0";
    pd.KdwPartitionCoeff(c) = 0;
    pd.KdmPartitionCoeff(c) = 0;
    pd.KdsPartitionCoeff(c) = 0;
    pd.Fdw(c) = 0;
    pd.Fpw(c) = 0;
    pd.Fdpm(c) = 0;
    pd.Fdps(c) = 0;
    pd.VolatilizationRate(c) = 0;
    pd.WaterFlux(c).Clear();
    pd.AirFlux(c).Clear();
}

basic::Status RemoveConstituent(ProjectData& pd, int k) {
    const int n = pd.NumContaminants;
    if (k < 1 || k > n || n > kMaxConstituents) return basic::Status::failure(basic::kSubscriptOutOfRange);
    for (int i = k; i < n; ++i) {
        for_each_constituent_value(pd, [i](auto& field) { field(i) = field(i + 1); });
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
