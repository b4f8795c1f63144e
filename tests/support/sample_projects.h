// The sample projects of the tests, the benchmarks and the screenshots, all
// built here:
//
//   the lake                a lake of 25 ha with two constituents, filled in
//                           as a user would, and a reference on the water depth
//   the example lake        the lake with deep-sediment profiles and a time-
//                           varying water loading: examples/lake.sdv
//   profiles and series     two constituents that tell their values apart, with
//                           concentration profiles, loading series, a deep-
//                           sediment profile of each kind, values below 1 and
//                           in exponent form
//   the host project        the lake as a host run holds it: host mode, the
//                           run's input and output names, time-varying inflow
//   the largest project     20 constituents with every profile full and long
//                           series, for the benchmarks
#pragma once

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "app/core/project_data.h"
#include "app/core/project_file.h"
#include "app/core/references/reference_store.h"
#include "platform/basic/run_error.h"

namespace test_support {

// A record as the program starts with it (InitProjectData).
inline std::unique_ptr<sedtrace::ProjectData> new_project() {
    auto pd = std::make_unique<sedtrace::ProjectData>();
    sedtrace::InitProjectData(*pd);
    return pd;
}

// Empties the program-wide reference stores before and after a test.
class ReferenceStoreReset {
public:
    ReferenceStoreReset() { clear(); }
    ~ReferenceStoreReset() { clear(); }
    ReferenceStoreReset(const ReferenceStoreReset&) = delete;
    ReferenceStoreReset& operator=(const ReferenceStoreReset&) = delete;

    static void clear() {
        sedtrace::ProjectRefs().Clear();
        sedtrace::ProjectFields().Clear();
    }
};

// ------------------------------------------------------------------ the lake

// The values of the lake: three of the four morphometry values given (the
// residence time is left to be derived), both sediment layers, the system,
// and the constituents NAPHTHALENE and PHENANTHRENE.
inline void fill_lake(sedtrace::ProjectData& pd) {
    pd.HKEndTime = 10;
    pd.HKTimeSteps = 10;
    pd.HKPrintFreq = 100;
    pd.HKPrintLayers = 10;
    pd.WaterSurfaceArea = 250000;
    pd.WaterDepth = 3.5;
    pd.FlowThrough = 1.2e6;
    pd.Tau = 0;
    pd.SuspSolidsConcInH2O = 15;
    pd.WghtFracCarbonSolidsInH2O = 0.05;
    pd.L_contamSedDepth = 0.3;
    pd.Z_depthOfMixedLayer = 10;  // cm
    pd.MixedLyrSurfaceArea = 250000;
    pd.MixedSedPorosity = 0.6;
    pd.MixedSedParticleDen = 2.65;
    pd.WghtFracCarbonSolidsInMixed = 0.04;
    pd.DeepSedPorosity = 0.5;
    pd.DeepSedParticleDen = 2.6;
    pd.WghtFracCarbonSolidsInSed = 0.03;
    pd.WindSpeed = 3.5;
    pd.SettlingVelocity = 90;
    pd.BurialVelocity = 0.001;  // the solids balance then derives a resuspension velocity above 0
    pd.ResusVelocity = 0;
    pd.SteadyInflow = true;

    struct Constituent {
        const char* name;
        double Dm, H, Mw, Kow, decay_water, decay_sediment, Cin, Cm0, Cs0;
    };
    const Constituent constituents[] = {
        {"NAPHTHALENE", 7.5e-6, 4.8e-4, 128.17, 2300, 0.5, 0.05, 2000, 5, 20},
        {"PHENANTHRENE", 6.1e-6, 3.9e-5, 178.23, 28800, 0.2, 0.01, 500, 12, 45},
    };
    pd.NumContaminants = 2;
    for (int c = 1; c <= 2; ++c) {
        const Constituent& k = constituents[c - 1];
        pd.ChemName(c) = k.name;
        pd.MolecularDiffusivity(c) = k.Dm;
        pd.HLC(c) = k.H;
        pd.MW(c) = k.Mw;
        pd.Kow(c) = k.Kow;
        pd.DecayCoeffDissContInH2O(c) = pd.DecayCoeffPartContInH2O(c) = k.decay_water;
        pd.DecayCoeffDissContInMixed(c) = pd.DecayCoeffPartContInMixed(c) = k.decay_sediment;
        pd.DecayCoeffDissContInDeepSed(c) = pd.DecayCoeffPartContInDeepSed(c) = k.decay_sediment;
        pd.WaterInflowConc(c) = k.Cin;
        pd.InitconcMixedLyr(c) = k.Cm0;
        pd.DeepSedInitConc(c) = k.Cs0;
    }
}

// The lake's reference: number 1, cited by the water depth of the water-column page.
inline void add_lake_references() {
    (void)basic::run_guarded([] {
        sedtrace::ProjectRefs().Add(1, "Survey", "Lake survey 2004", sedtrace::reference_key(1));
        sedtrace::ProjectFields().Add("KtWzEd1", "Zw", 1, 0, sedtrace::binding_key("KtWzEd1", "Zw", 0));
    });
}

// Writes the lake (changed by adjust) with its reference to path as the
// program saves a project; the reference stores are left empty.
inline basic::Status write_lake(const std::string& path,
                                const std::function<void(sedtrace::ProjectData&)>& adjust = {}) {
    const std::unique_ptr<sedtrace::ProjectData> pd = new_project();
    fill_lake(*pd);
    if (adjust) adjust(*pd);
    ReferenceStoreReset::clear();
    add_lake_references();
    const basic::Status written = sedtrace::write_project_file(*pd, path);
    ReferenceStoreReset::clear();
    return written;
}

// ------------------------------------------------------- the example lake

// The lake as examples/lake.sdv ships it: the lake with a deep-sediment
// concentration profile for each constituent, a porosity profile, and a
// water loading of naphthalene that changes over the years (the inflow
// then counts as time-varying).
inline void fill_example_lake(sedtrace::ProjectData& pd) {
    fill_lake(pd);
    pd.SteadyInflow = false;
    const double depths[] = {0.05, 0.1, 0.2};                          // m below the top of the deep sediment
    const double concentrations[2][3] = {{20, 35, 10}, {45, 60, 15}};  // mg/kg
    for (int c = 1; c <= 2; ++c) {
        pd.NumVarIC(c) = 3;
        for (int k = 1; k <= 3; ++k) {
            pd.InitConcDeepSedZ(c, k) = depths[k - 1];
            pd.InitConcDeepSed(c, k) = concentrations[c - 1][k - 1];
        }
        pd.DeepSedInitConc(c) = concentrations[c - 1][0];
    }
    pd.NumVarPor = 2;
    pd.DeepSedPorosityZ(1) = 0.1;
    pd.LDeepSedPorosity(1) = pd.DeepSedPorosity;
    pd.DeepSedPorosityZ(2) = 0.2;
    pd.LDeepSedPorosity(2) = 0.45;
    const double years[] = {0, 2, 5, 10};
    const double grams_per_year[] = {5000, 20000, 8000, 2000};
    for (int j = 0; j < 4; ++j) {
        pd.WaterFlux(1).LetTime(j, years[j]);
        pd.WaterFlux(1).LetFlux(j, grams_per_year[j]);
    }
}

// ------------------------------------------------------- profiles and series

inline void fill_profiles_and_series(sedtrace::ProjectData& pd) {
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

// ---------------------------------------------------------- the host project

// Host mode as the start-up leaves it for a run whose files lie in folder:
// inputs folder/Lake (.gid, .ref), outputs folder/Out (.err, results),
// component MOD7.
inline void make_host_run(sedtrace::ProjectData& pd, const std::string& folder) {
    pd.FrameworkMode = true;
    pd.CmdArgs.redim(4);
    pd.CmdArgs(0) = folder + "/Lake";
    pd.CmdArgs(1) = folder + "/Out";
    pd.CmdArgs(4) = "MOD7";
}

// The lake in a host run: the host's loading replaces the steady inflow.
inline void fill_host_project(sedtrace::ProjectData& pd, const std::string& folder) {
    fill_lake(pd);
    make_host_run(pd, folder);
    pd.SteadyInflow = false;
}

// ------------------------------------------------------ the largest project

// 20 constituents, each with a 21-point concentration profile and water and
// air series of series_points points, full deep-sediment profiles, and 100
// references with 100 bindings in the program-wide stores. typed: numbers
// as they come from text (a few digits: 0.15, 32.258); otherwise results of
// arithmetic that need all 15 digits (0.15000000000000002).
inline void fill_largest_project(sedtrace::ProjectData& pd, bool typed, int series_points) {
    const auto value = [typed](double x, int places) {
        const double scale = std::pow(10.0, places);
        return typed ? std::round(x * scale) / scale : x;
    };
    sedtrace::InitProjectData(pd);
    pd.HKEndTime = 50;
    pd.HKTimeSteps = 100;
    pd.NumContaminants = sedtrace::kMaxConstituents;
    for (int c = 1; c <= sedtrace::kMaxConstituents; ++c) {
        pd.ChemName(c) = "CONSTITUENT " + std::to_string(c);
        pd.MolecularDiffusivity(c) = 7.7e-6 * c;
        pd.HLC(c) = 4.8e-4 / c;
        pd.MW(c) = 128.17 + c;
        pd.Kow(c) = 1000.0 * c;
        pd.DeepSedInitConc(c) = 65.0 / c;
        pd.KdsPartitionCoeff(c) = 1.234e-5 * c;
        pd.NumVarIC(c) = sedtrace::kMaxProfilePoints;
        for (int k = 1; k <= sedtrace::kMaxProfilePoints; ++k) {
            pd.InitConcDeepSedZ(c, k) = 0.05 * k;
            pd.InitConcDeepSed(c, k) = value(65.0 / (c * k) + 1e-3 / 3, 4);
        }
        for (int j = 0; j < series_points; ++j) {
            pd.WaterFlux(c).LetTime(j, value(j * 0.05, 2));
            pd.WaterFlux(c).LetFlux(j, value(1000.0 / (j + c) + 0.1 / 7, 3));
            pd.AirFlux(c).LetTime(j, value(j * 0.05, 2));
            pd.AirFlux(c).LetFlux(j, typed ? (j % 17 + 1) * 25 / 1e10 : 2.5e-9 * (j % 17 + 1) / 3);
        }
    }
    pd.NumVarPor = pd.NumVarFoc = pd.NumVarSG = sedtrace::kMaxProfilePoints;
    for (int k = 1; k <= sedtrace::kMaxProfilePoints; ++k) {
        pd.DeepSedPorosityZ(k) = pd.DeepSedFocZ(k) = pd.DeepSedSpecGravZ(k) = 0.05 * k;
        pd.LDeepSedPorosity(k) = 0.7 - 0.01 * k;
        pd.DeepSedFoc(k) = 0.01 + 0.001 * k;
        pd.DeepSedSpecGrav(k) = 2.6;
    }
    ReferenceStoreReset::clear();
    (void)basic::run_guarded([] {
        for (int16_t n = 1; n <= 100; ++n) {
            sedtrace::ProjectRefs().Add(n, "Author " + std::to_string(n), "Author, A. (1990). A citation, vol. 3",
                                        sedtrace::reference_key(n));
        }
        for (int16_t c = 1; c <= sedtrace::kMaxConstituents; ++c) {
            for (const char* key : {"Dm", "H", "Mw", "Kow", "Kds"}) {
                sedtrace::ProjectFields().Add("KtWzEd4", key, c, c, sedtrace::binding_key("KtWzEd4", key, c));
            }
        }
    });
}

// ----------------------------------------------------- the solids balance

// A water body for the solids balance in round numbers: the water surface
// area is left for the water column to derive (Q x Tau / Zw = 250,000 m^2),
// so D = (1 - Porm) x Amix x Pm x 1e6 = 2.5e11 and X = Aw x Vs x Sw / D =
// Vs x 1e-5. The velocities are left to the caller.
inline void fill_solids_balance(sedtrace::ProjectData& pd) {
    pd.WaterSurfaceArea = 0;
    pd.WaterDepth = 2;
    pd.FlowThrough = 1e6;
    pd.Tau = 0.5;
    pd.SuspSolidsConcInH2O = 10;
    pd.MixedSedPorosity = 0.5;
    pd.MixedLyrSurfaceArea = 200000;
    pd.MixedSedParticleDen = 2.5;
}

}  // namespace test_support
