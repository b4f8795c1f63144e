// The one program-wide record of the open project: file names, interface
// and host flags, every model input, the derived values, the loading
// series, the compound database in memory and the results of the last run.
// Pages, dialogs, readers and writers read and write its fields directly by
// name; it is reset by InitProjectData at start-up and for a new project.
//
// Types: flags are bool (written as a number they are -1 and 0, see
// flag_value); i16 fields are int16_t, i32 int32_t, f64 double, texts
// std::string. Per-constituent arrays take the constituent number 1..20,
// profile arrays the point number 1..21; an index outside raises error 9
// (see checked_array.h). At program start every number is 0, every text
// empty and every flag false.
//
// Units held (differing from the units shown): the partition coefficients
// hold L/kg divided by 1,000,000; ContamConcInH2O and WaterInflowConc hold
// micrograms/L times 1000; Z_depthOfMixedLayer holds centimetres.
#pragma once

#include <cstdint>
#include <string>

#include "app/core/checked_array.h"
#include "app/core/flux_series.h"
#include "platform/basic/run_error.h"

namespace sedtrace {

inline constexpr int kMaxConstituents = 20;
inline constexpr int kMaxProfilePoints = 21;
inline constexpr int kMaxResults = 15000;
inline constexpr int kMaxCompounds = 300;
inline constexpr int kProfileEditorRows = 11;
// The program's version, shown in every caption and written into project files.
inline constexpr const char* kProgramVersion = "4.3.4";
// The release date the program names beside its version.
inline constexpr const char* kReleaseDate = "14 June, 2010";

inline int16_t flag_value(bool flag) { return flag ? -1 : 0; }

template <class T>
using PerConstituent = Array1<T, kMaxConstituents>;
template <class T>
using PerPoint = Array1<T, kMaxProfilePoints>;
template <class T>
using PerCompound = Array1<T, kMaxCompounds>;

struct ProjectData {
    // --- Paths and file names ---
    std::string ProgramDir;         // folder of the program (no trailing separator): engine, help, database
    std::string ProjectFile;        // open project file (.sdv, or .sdx in the old layout)
    std::string LayerFile;          // ProjectFile with "lyr" over its extension
    std::string DatabaseFile;       // the compound database, ProgramDir + "/sedtrace.dbi"
    std::string OutputFile;         // result file of the output bundle (.sdo)
    std::string ProfileFileBase;    // output name with "pro": base of the .pNN profile copies
    std::string PwProfileFileBase;  // the same for the pore-water copies .dNN
    std::string AviFileName;        // movie of the animation; "" means its default name
    std::string Version;            // version text of the project's format

    // --- Interface flags and working fields ---
    bool ProjectChanged = false;  // unsaved changes; the pages enable Save from it
    bool FormLoading = false;     // a page is filling its boxes
    int16_t OperationMode = 0;    // 0 new, 1 edit, 2 run existing project, 3 view output
    std::string ReturnForm;       // name of the page the run page and database page go back to
    std::string CurrentField;     // field key of the focused input box ("" none)
    int16_t CurContaminant = 0;   // current constituent number 1..20
    int16_t PlotKind = 0;         // result kind of the plot page, 1..6
    int16_t ProfileKind = 0;      // profile in the editor: 0 conc, 1 porosity, 2 OC, 3 SG; -1 Cancel
    int16_t ProfRows = 0;         // row count of the profile in the editor
    Array1<double, kProfileEditorRows> ProfDepth, ProfValue;  // editor rows: depth, value
    std::string CalcVelocityName;  // velocity computed by the system page: "Vs", "Vbu", "Vr" or ""
    bool ModelParametersChanged = false;
    bool CompoundDbChanged = false;
    bool AddCompoundMode = false;  // the compound dialog adds (true) or modifies SelectedCompound
    int16_t SelectedCompound = 0;  // compound number 1..300
    std::string EditCompoundName;  // 20 characters, upper case, blank-filled
    std::string StatusText;        // whole text of the engine's status file
    int16_t AnimTimeIndex = 0;     // time index of the profile the animation draws
    double DisclaimerUntil = 0;    // seconds since midnight until which the disclaimer stays
    int16_t DisclaimerShown = 0;   // 1 once the disclaimer was shown
    int32_t DialogHook = 0;        // handle of the file-dialog hook, 0 none

    // --- Host mode (set by the start-up from the command line) ---
    DynArray<std::string> CmdArgs;  // 0 inputs base path, 1 outputs base path (and run log), 4 component id
    bool FrameworkMode = false;     // running as a component of the host framework
    bool HostRun = false;           // "/run" or "/runsrc": unattended run
    bool HostStartFlag = false;
    bool HostSource = false;                     // "/src" or "/runsrc"
    bool HostViewer = false;                     // "/vwr"
    bool SteadyInflow = false;                   // true: constant inflow concentration; false: time-varying loading
    std::string WaterFluxSource, AirFluxSource;  // host source module ids, "" none
    std::string WaterFluxFile, AirFluxFile;      // host loading file names
    double RivX = 0, RivY = 0, RivZ = 0;         // water-body location
    double RivXFar = 0, RivYFar = 0;
    std::string ModLocX, ModLocY;         // location of this module, as text
    DynArray<std::string> SinkModuleIDs;  // modules receiving the results
    int16_t SinkModuleCount = 0;
    Array1<double, kMaxResults> SedconTime, SedconConc;  // engine's sediment concentrations
    int16_t GidNumCon = 0;
    PerConstituent<std::string> GidChemName, GidCASID;
    PerConstituent<double> GidMW, GidHLC, GidKow, GidDiffCoeffWater;

    // --- Run parameters (hk.dat) ---
    double HKEndTime = 0;            // total period of simulation (years)
    int16_t HKTimeSteps = 0;         // time steps between print intervals of the output file
    int16_t HKPrintFreq = 0;         // time steps between print intervals of the sediment layers
    int16_t HKPrintLayers = 0;       // number of layers to print
    double HKEnhancedDiff = 0;       // EnDiff (cm^2/sec)
    int16_t HKEnhancedMixDepth = 0;  // EnMix (cm)
    std::string HkComment1, HkComment2, HkComment3, HkComment4;  // comments after the hk.dat values

    // --- Water column, sediments and system (key in brackets) ---
    double WaterSurfaceArea = 0;             // [Aw] m^2
    double WaterDepth = 0;                   // [Zw] m
    double FlowThrough = 0;                  // [Q] m^3/yr
    double Tau = 0;                          // [Tau] residence time, years
    double CalcValue1 = 0;                   // the one of Aw, Zw, Q, Tau computed last
    double SuspSolidsConcInH2O = 0;          // [Sw] mg/L
    double WghtFracCarbonSolidsInH2O = 0;    // [Focw]
    double L_contamSedDepth = 0;             // [L] m
    double Z_depthOfMixedLayer = 0;          // [Zm] entered in m, held in cm
    double MixedLyrSurfaceArea = 0;          // [Am] m^2
    double MixedSedPorosity = 0;             // [Porm]
    double MixedSedParticleDen = 0;          // [Pm] specific gravity
    double WghtFracCarbonSolidsInMixed = 0;  // [Focm]
    double DeepSedPorosity = 0;              // [Pors] mirrors point 1 of the porosity profile
    double DeepSedParticleDen = 0;           // [Pp] specific gravity
    double WghtFracCarbonSolidsInSed = 0;    // [Focs]
    double WindSpeed = 0;                    // [Uw] m/sec
    double SettlingVelocity = 0;             // [Vs] m/yr
    double BurialVelocity = 0;               // [Vbu] m/yr
    double ResusVelocity = 0;                // [Vr] m/yr
    double CalcSettlingVel = 0;              // the velocity the system page computed
    int32_t NumContaminants = 0;             // constituents in the project, 0..20

    // --- Depth profiles of the deep sediment (depth in m) ---
    int16_t NumVarPor = 0;
    PerPoint<double> DeepSedPorosityZ, LDeepSedPorosity;
    int16_t NumVarFoc = 0;
    PerPoint<double> DeepSedFocZ, DeepSedFoc;
    int16_t NumVarSG = 0;
    PerPoint<double> DeepSedSpecGravZ, DeepSedSpecGrav;
    PerConstituent<int16_t> NumVarIC;  // points of the initial concentration profile
    Array2<double, kMaxConstituents, kMaxProfilePoints> InitConcDeepSedZ, InitConcDeepSed;  // m, mg/kg
    std::string LayerFileKind;                                                              // "FIXED" or "VARIABLE"

    // --- Constituent properties (per constituent) ---
    // The 18 inputs and the derived values are also listed, with their field
    // keys, in kConstituentValues and kDerivedConstituentValues
    // (constituent_data.h), which the files and RemoveConstituent go by: a new
    // per-constituent value is added there too.
    PerConstituent<std::string> ChemName;                // name
    PerConstituent<std::string> ChemCASID;               // CAS identifier from the host
    PerConstituent<double> MolecularDiffusivity;         // [Dm] cm^2/sec
    PerConstituent<double> HLC;                          // [H] atm-m^3/gmole
    PerConstituent<double> MW;                           // [Mw] g/mole
    PerConstituent<double> Kow;                          // [Kow]; 0: partition coefficients by hand
    PerConstituent<double> DecayCoeffDissContInH2O;      // [Kwd] 1/yr
    PerConstituent<double> DecayCoeffPartContInH2O;      // [Kwp] 1/yr
    PerConstituent<double> DecayCoeffDissContInMixed;    // [Kmd] 1/yr
    PerConstituent<double> DecayCoeffPartContInMixed;    // [Kmp] 1/yr
    PerConstituent<double> DecayCoeffDissContInDeepSed;  // [Ksd] 1/yr
    PerConstituent<double> DecayCoeffPartContInDeepSed;  // [Ksp] 1/yr
    PerConstituent<double> ContamConcInH2O;              // [Cw0] micrograms/L x 1000
    PerConstituent<double> WaterInflowConc;              // [Cin] micrograms/L x 1000
    PerConstituent<double> ExternalLoad;                 // [Cload] kg/year
    PerConstituent<double> InitconcMixedLyr;             // [Cm0] mg/kg
    PerConstituent<double> DeepSedInitConc;              // [Cs0] mg/kg; mirrors point 1 of the profile
    PerConstituent<double> KdwPartitionCoeff;            // [Kdw] L/kg / 1e6
    PerConstituent<double> KdmPartitionCoeff;            // [Kdm] L/kg / 1e6
    PerConstituent<double> KdsPartitionCoeff;            // [Kds] L/kg / 1e6
    PerConstituent<double> Fdw, Fpw, Fdpm, Fdps;         // derived fractions
    PerConstituent<double> VolatilizationRate;           // derived, 1/yr

    // --- Loading series (one of each kind per constituent) ---
    PerConstituent<WaterFluxData> WaterFlux;              // time (yr), flux (g/yr)
    PerConstituent<AirFluxData> AirFlux;                  // time (yr), flux
    PerConstituent<GroundWaterFluxData> GroundWaterFlux;  // edited only in the loading dialog

    // --- Results of the last run ---
    PerConstituent<int16_t> ResultCount;
    Array2<double, kMaxConstituents, kMaxResults> ResultTime;       // years
    Array2<double, kMaxConstituents, kMaxResults> ResultConcWater;  // as the engine writes it
    Array2<double, kMaxConstituents, kMaxResults> ResultConcMixed;  // as the engine writes it
    Array2<double, kMaxConstituents, kMaxResults> ResultFlux;       // micrograms/m^2-yr
    Array2<double, kMaxConstituents, kMaxResults> ResultVolat;      // micrograms/yr
    Array2<double, kMaxConstituents, kMaxResults> ResultBioacc;     // mg/kg wet weight
    double MaxConcWater = 0, MaxConcMixed = 0, MaxFlux = 0, MaxVolat = 0, MaxBioacc = 0;

    // --- Profile results (re-dimensioned by every profile read) ---
    PerConstituent<std::string> ProfileTitle;
    PerConstituent<double> ProfileTotalYears;
    PerConstituent<int16_t> ProfilePointCount;
    PerConstituent<double> ProfileDepthStep;
    DynArray2<double> ProfileTime;  // (constituent, time)
    DynArray3<double> ProfileConc;  // (constituent, time, point)
    PerConstituent<int16_t> ProfileTimeCount, ProfileStartIndex;
    PerConstituent<double> ProfileMax;
    DynArray3<double> PwProfileConc;  // (constituent, time, point)
    PerConstituent<int16_t> PwProfileTimeCount, PwProfileStartIndex;
    PerConstituent<double> PwProfileMax;
    PerConstituent<double> ProfileMaxConc, ProfileMaxMgKg, PwProfileMaxConc;

    // --- Bioaccumulation parameters ---
    double PreferenceFactor = 0;
    double LipidContent = 0;
    double OrganicCarbon = 0;
    double SedimentConc = 0;

    // --- Compound database in memory ---
    std::string DbHeader1, DbHeader2;       // the file's header lines, written back unchanged
    int16_t CompoundCount = 0;              // 0..300
    PerCompound<std::string> CompoundName;  // 20 characters, upper case
    PerCompound<double> DbMw, DbKow, DbHLC, DbDm;
    PerCompound<double> DbKwd, DbKwp, DbKmd, DbKmp, DbKsd, DbKsp;

    ProjectData() = default;
    ProjectData(const ProjectData&) = delete;  // the record is never copied
    ProjectData& operator=(const ProjectData&) = delete;
};

// The program-wide record, created (all zero) on first use.
ProjectData& project_data();

// Resets a project: file names, interface flags, every per-constituent
// input and derived value, the water and air series (cleared), the profile
// counts, the scalars of the water body, and the defaults of the
// bioaccumulation parameters and hk.dat comments. Keeps the run
// parameters, the depth-profile points, the results, CurContaminant,
// ReturnForm, the host fields, the compound database and the groundwater
// series.
void InitProjectData(ProjectData& pd);

// Version as a number: the text before its second "." ("4.3.4" -> 4.3,
// "4.2" -> 4.2, "4" -> 4, "4.3." -> 4.3); error 13 when that is no number.
basic::Result<double> GetVersionNumber(const ProjectData& pd);

// Folder of the running executable (no trailing "/"), or the folder set by
// set_program_dir.
std::string program_dir();
// For tests that run the program's roads with an engine of their own: the
// folder the program takes for its own (empty: the executable's again).
// Returns the previous one.
std::string set_program_dir(std::string folder);

}  // namespace sedtrace
