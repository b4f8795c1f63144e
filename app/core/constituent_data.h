// Per-constituent data as a whole: the one list of a constituent's values,
// resetting one constituent slot and removing a constituent from the
// project. The project file, the reference records and the constituent
// page take the values from this list, so a value added to the record's
// constituent properties is added here and nowhere else.
#pragma once

#include <array>
#include <string_view>

#include "app/core/project_data.h"
#include "platform/basic/run_error.h"

namespace sedtrace {

// A constituent's input value: its field key (pages, help anchors,
// reference bindings) and its per-constituent field of the record.
struct ConstituentValue {
    std::string_view key;
    PerConstituent<double> ProjectData::*field;
};

// The 18 input values, in the order of a constituent block of the project file.
inline constexpr std::array<ConstituentValue, 18> kConstituentValues{{
    {"Dm", &ProjectData::MolecularDiffusivity},
    {"H", &ProjectData::HLC},
    {"Mw", &ProjectData::MW},
    {"Kow", &ProjectData::Kow},
    {"Kwd", &ProjectData::DecayCoeffDissContInH2O},
    {"Kmd", &ProjectData::DecayCoeffDissContInMixed},
    {"Ksd", &ProjectData::DecayCoeffDissContInDeepSed},
    {"Kwp", &ProjectData::DecayCoeffPartContInH2O},
    {"Kmp", &ProjectData::DecayCoeffPartContInMixed},
    {"Ksp", &ProjectData::DecayCoeffPartContInDeepSed},
    {"Cw0", &ProjectData::ContamConcInH2O},
    {"Cin", &ProjectData::WaterInflowConc},
    {"Cload", &ProjectData::ExternalLoad},
    {"Cm0", &ProjectData::InitconcMixedLyr},
    {"Cs0", &ProjectData::DeepSedInitConc},
    {"Kdw", &ProjectData::KdwPartitionCoeff},
    {"Kdm", &ProjectData::KdmPartitionCoeff},
    {"Kds", &ProjectData::KdsPartitionCoeff},
}};

// The values derived from them (Recalculate), held per constituent too.
inline constexpr std::array<PerConstituent<double> ProjectData::*, 5> kDerivedConstituentValues{
    &ProjectData::Fdw, &ProjectData::Fpw, &ProjectData::Fdpm, &ProjectData::Fdps, &ProjectData::VolatilizationRate};

// A constituent's loading series.
inline constexpr std::array<PerConstituent<FluxSeries> ProjectData::*, 3> kConstituentSeries{
    &ProjectData::WaterFlux, &ProjectData::AirFlux, &ProjectData::GroundWaterFlux};

// Gives constituent slot c what InitProjectData gives every slot: every
// input and derived value 0, ChemName and ChemCASID "0", NumVarIC 0, the
// profile maxima 0, the water and air series cleared. (The groundwater
// series and the profile points are not touched here.)
void reset_constituent(ProjectData& pd, int c);

// Removes constituent k (1..NumContaminants): each later constituent moves
// down one number with all its data -- every property and derived value,
// name and CAS id, its water, air and groundwater series (point by point),
// NumVarIC and its concentration profile. The freed last slot gets the
// defaults of reset_constituent (name "0", profile count 0, series cleared)
// and a cleared groundwater series; NumContaminants drops by one. The reference bindings are the
// caller's (RemoveConstituentRefs). Error 9, and no change, when k is
// outside 1..NumContaminants.
basic::Status RemoveConstituent(ProjectData& pd, int k);

}  // namespace sedtrace
