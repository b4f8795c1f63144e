// Helpers shared by the tests of the project, layer and reference files.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/core/project_data.h"
#include "app/core/references/reference_store.h"
#include "platform/basic/msgbox.h"

namespace core_test {

struct ShownMessage {
    std::string text;
    unsigned style;
    std::string title;
};

// Records every message box for the life of the object; answers with the
// box's default button.
class MessageRecorder {
public:
    MessageRecorder()
        : m_scope([this](const std::string& text, unsigned style, const std::string& title) {
              shown.push_back({text, style, title});
              return basic::msgbox_default_answer(style);
          }) {}
    std::vector<ShownMessage> shown;

private:
    basic::ScopedMsgBoxHandler m_scope;
};

// Empties the program-wide reference stores before and after a test.
class ReferenceStoreReset {
public:
    ReferenceStoreReset() { clear(); }
    ~ReferenceStoreReset() { clear(); }

private:
    static void clear() {
        sedtrace::ProjectRefs().Clear();
        sedtrace::ProjectFields().Clear();
    }
};

inline std::unique_ptr<sedtrace::ProjectData> new_project() {
    auto pd = std::make_unique<sedtrace::ProjectData>();
    sedtrace::InitProjectData(*pd);
    return pd;
}

// A project with two constituents that tell their values apart: profiles,
// loading series, a deep-sediment profile of each kind, values below 1 and
// in exponent form.
inline void fill_sample_project(sedtrace::ProjectData& pd) {
    pd.HKEndTime = 25.5;
    pd.HKTimeSteps = 100;
    pd.HKPrintFreq = 50;
    pd.HKPrintLayers = 20;
    pd.HKEnhancedDiff = 1.5e-5;
    pd.HKEnhancedMixDepth = 10;
    pd.NumContaminants = 2;
    for (int c = 1; c <= 2; ++c) {
        pd.ChemName(c) = c == 1 ? "NAPHTHALENE         " : "1,2-DICHLOROETHANE  ";
        pd.MolecularDiffusivity(c) = 7.5e-6 * c;
        pd.HLC(c) = 4.8e-4 * c;
        pd.MW(c) = 128.17 * c;
        pd.Kow(c) = 2000 * c;
        pd.DecayCoeffDissContInH2O(c) = 0.1 * c;
        pd.DecayCoeffDissContInMixed(c) = 0.2 * c;
        pd.DecayCoeffDissContInDeepSed(c) = 0.3 * c;
        pd.DecayCoeffPartContInH2O(c) = 0.4 * c;
        pd.DecayCoeffPartContInMixed(c) = 0.5 * c;
        pd.DecayCoeffPartContInDeepSed(c) = 0.6 * c;
        pd.ContamConcInH2O(c) = 1000 * c;
        pd.WaterInflowConc(c) = 2000 * c;
        pd.ExternalLoad(c) = -1.25 * c;
        pd.InitconcMixedLyr(c) = 3.5 * c;
        pd.DeepSedInitConc(c) = 12 * c;
        pd.KdwPartitionCoeff(c) = 3.085e-5 * c;
        pd.KdmPartitionCoeff(c) = 1.234e-5 * c;
        pd.KdsPartitionCoeff(c) = 2.5e-5 * c;
        pd.NumVarIC(c) = static_cast<int16_t>(c + 1);
        for (int k = 1; k <= c + 1; ++k) {
            pd.InitConcDeepSedZ(c, k) = 0.1 * k;
            pd.InitConcDeepSed(c, k) = 12.0 * c / k;
        }
        for (int j = 0; j < 3 * c; ++j) {
            pd.WaterFlux(c).LetTime(j, 0.5 * j);
            pd.WaterFlux(c).LetFlux(j, 100.0 * c + j);
        }
        pd.AirFlux(c).LetTime(0, 0.0);
        pd.AirFlux(c).LetFlux(0, 2.5e-9 * c);
    }
    pd.SuspSolidsConcInH2O = 10;
    pd.WghtFracCarbonSolidsInH2O = 0.05;
    pd.WaterSurfaceArea = 1e6;
    pd.WaterDepth = 3;
    pd.FlowThrough = 3e6;
    pd.Tau = 1;
    pd.L_contamSedDepth = 0.5;
    pd.Z_depthOfMixedLayer = 10;
    pd.MixedLyrSurfaceArea = 1e6;
    pd.MixedSedPorosity = 0.8;
    pd.MixedSedParticleDen = 2.5;
    pd.WghtFracCarbonSolidsInMixed = 0.02;
    pd.DeepSedPorosity = 0.7;
    pd.DeepSedParticleDen = 2.6;
    pd.WghtFracCarbonSolidsInSed = 0.01;
    pd.WindSpeed = 4;
    pd.SettlingVelocity = 1.2;
    pd.BurialVelocity = 0.01;
    pd.ResusVelocity = 0.001;
    pd.CalcValue1 = 3e6;
    pd.CalcSettlingVel = 0.005;
    pd.PreferenceFactor = 0.02;
    pd.SedimentConc = 0.3;
    pd.OrganicCarbon = 0.25;
    pd.LipidContent = 0.1;
    pd.NumVarPor = 2;
    pd.DeepSedPorosityZ(1) = 0.1;
    pd.LDeepSedPorosity(1) = 0.7;
    pd.DeepSedPorosityZ(2) = 0.3;
    pd.LDeepSedPorosity(2) = 0.6;
    pd.NumVarFoc = 1;
    pd.DeepSedFocZ(1) = 0.4;
    pd.DeepSedFoc(1) = 0.01;
    pd.NumVarSG = 2;
    pd.DeepSedSpecGravZ(1) = 0.3;
    pd.DeepSedSpecGrav(1) = 2.6;
    pd.DeepSedSpecGravZ(2) = 0.5;
    pd.DeepSedSpecGrav(2) = 2.4;
    pd.SteadyInflow = true;
}

}  // namespace core_test
