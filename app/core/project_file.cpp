#include "app/core/project_file.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "app/core/constituent_data.h"
#include "app/core/deep_profiles.h"
#include "app/core/format_change.h"
#include "app/core/record_text.h"
#include "app/core/references/reference_records.h"
#include "platform/basic/file_guard.h"
#include "platform/basic/msgbox.h"
#include "platform/basic/number_parse.h"
#include "platform/basic/number_text.h"
#include "platform/basic/text_records.h"
#include "platform/basic/text_trim.h"

namespace sedtrace {
namespace {

using basic::file_number_text;

// The sections after the constituents, each a header and its values.
struct ScalarSection {
    const char* header;
    std::vector<double ProjectData::*> values;
};
const ScalarSection kWaterColumn{
    "# Water Column Properties",
    {&ProjectData::SuspSolidsConcInH2O, &ProjectData::WghtFracCarbonSolidsInH2O, &ProjectData::WaterSurfaceArea,
     &ProjectData::WaterDepth, &ProjectData::FlowThrough, &ProjectData::Tau}};
const ScalarSection kMixedSediment{
    "# Mixed Sediment Properties",
    {&ProjectData::L_contamSedDepth, &ProjectData::Z_depthOfMixedLayer, &ProjectData::MixedLyrSurfaceArea,
     &ProjectData::MixedSedPorosity, &ProjectData::MixedSedParticleDen, &ProjectData::WghtFracCarbonSolidsInMixed}};
const ScalarSection kDeepSediment{
    "# Deep Sediment Properties",
    {&ProjectData::DeepSedPorosity, &ProjectData::DeepSedParticleDen, &ProjectData::WghtFracCarbonSolidsInSed}};
const ScalarSection kSystem{"# System Properties",
                            {&ProjectData::WindSpeed, &ProjectData::SettlingVelocity, &ProjectData::BurialVelocity,
                             &ProjectData::ResusVelocity, &ProjectData::CalcValue1, &ProjectData::CalcSettlingVel}};
const ScalarSection kBioaccumulation{"# Bioaccumulation Parameters",
                                     {&ProjectData::PreferenceFactor, &ProjectData::SedimentConc,
                                      &ProjectData::OrganicCarbon, &ProjectData::LipidContent}};

struct DeepProfile {
    const char* header;
    int16_t ProjectData::*count;
    PerPoint<double> ProjectData::*depths;
    PerPoint<double> ProjectData::*values;
};
const DeepProfile kDeepProfiles[] = {
    {"# Porosity Profile", &ProjectData::NumVarPor, &ProjectData::DeepSedPorosityZ, &ProjectData::LDeepSedPorosity},
    {"# Organic Carbon Profile", &ProjectData::NumVarFoc, &ProjectData::DeepSedFocZ, &ProjectData::DeepSedFoc},
    {"# Density Profile", &ProjectData::NumVarSG, &ProjectData::DeepSedSpecGravZ, &ProjectData::DeepSedSpecGrav},
};

// ---------------------------------------------------------------- writing

void write_section(basic::OutputFile& out, ProjectData& pd, const ScalarSection& section) {
    out.print_line(section.header);
    for (double ProjectData::*value : section.values) out.print_line(file_number_text(pd.*value));
}

// A series whose Time and Flux arrays differ in length (one was written
// further than the other) reads 0 where an array has no element, as a new
// element would hold; the row count always matches the count written.
double element_or_zero(const FluxSeries& series, bool time, int j) {
    double value = 0;
    (void)basic::run_guarded([&] { value = time ? series.Time(j) : series.Flux(j); });
    return value;
}

void write_flux_section(basic::OutputFile& out, const char* header, const FluxSeries& series) {
    // A failure here is passed over; a broken file surfaces when it is closed.
    (void)basic::run_guarded([&] {
        out.print_line(header);
        const int16_t count = series.Count();
        out.print_line(file_number_text(count));
        // The rows are the bulk of a project file: one buffer, one write each.
        std::string row;
        for (int j = 0; j < count; ++j) {
            row = basic::number_text(element_or_zero(series, true, j));
            row += ',';
            row += basic::number_text(element_or_zero(series, false, j));
            row += "\r\n";
            out.print(row);
        }
    });
}

void write_body(basic::OutputFile& out, ProjectData& pd) {
    out.print_line("# Sedtrace Version");
    out.print_line(kProgramVersion);
    out.print_line("# Model Parameters");
    out.print_line(file_number_text(pd.HKEndTime));
    out.print_line(file_number_text(pd.HKTimeSteps));
    out.print_line(file_number_text(pd.HKPrintFreq));
    out.print_line(file_number_text(pd.HKPrintLayers));
    out.print_line(file_number_text(pd.HKEnhancedDiff));
    out.print_line(file_number_text(pd.HKEnhancedMixDepth));
    out.print_line("# Number of Constituents");
    out.print_line(file_number_text(pd.NumContaminants));
    out.print_line("# Constituent Properties");
    for (int i = 1; i <= pd.NumContaminants; ++i) {
        out.print_line("\"" + record_text(basic::trim_blanks(pd.ChemName(i))) + "\"");
        for (const ConstituentValue& value : kConstituentValues) out.print_line(file_number_text((pd.*value.field)(i)));
        give_default_concentration_profile(pd, i);
        out.print_line("# Concentration Profile");
        out.print_line(file_number_text(pd.NumVarIC(i)));
        for (int k = 1; k <= pd.NumVarIC(i); ++k) {
            out.print_line(file_number_text(pd.InitConcDeepSedZ(i, k)));
            out.print_line(file_number_text(pd.InitConcDeepSed(i, k)));
        }
        WriteWaterFluxSection(out, pd, i);
        WriteAirFluxSection(out, pd, i);
    }
    write_section(out, pd, kWaterColumn);
    write_section(out, pd, kMixedSediment);
    write_section(out, pd, kDeepSediment);
    write_section(out, pd, kSystem);
    write_section(out, pd, kBioaccumulation);
    for (const DeepProfile& profile : kDeepProfiles) {
        out.print_line(profile.header);
        const int16_t count = pd.*profile.count;
        out.print_line(file_number_text(count));
        for (int k = 1; k <= count; ++k) {
            out.print_line(file_number_text((pd.*profile.depths)(k)));
            out.print_line(file_number_text((pd.*profile.values)(k)));
        }
    }
    out.print_line("# Inflow Concentration Type");
    out.print_line(file_number_text(static_cast<int16_t>(pd.SteadyInflow ? 1 : 0)));
    (void)WriteReferences(out);  // a failure in the records is passed over
}

// ---------------------------------------------------------------- reading

// A point or constituent count: a 16-bit number within 0..upper, else
// error 9 before anything of it is stored.
int16_t read_count(basic::InputFile& in, int upper) {
    const int16_t count = in.input_int16();
    if (count < 0 || count > upper) basic::raise_error(basic::kSubscriptOutOfRange);
    return count;
}

void read_section(basic::InputFile& in, ProjectData& pd, const ScalarSection& section) {
    (void)in.input_item();
    for (double ProjectData::*value : section.values) pd.*value = in.input_number();
}

void read_flux_section(basic::InputFile& in, FluxSeries& series, bool importMode) {
    (void)in.input_item();
    const int16_t count = basic::parse_int16(in.input_item()).value();
    if (!importMode) series.Clear();
    for (int j = 0; j < count; ++j) {
        const std::string time = in.input_item();
        const std::string flux = in.input_item();
        // An import drops the rows, so it never converts them.
        if (importMode) continue;
        series.LetTime(j, basic::parse_number(time).value());
        series.LetFlux(j, basic::parse_number(flux).value());
    }
}

void read_constituent(basic::InputFile& in, ProjectData& pd, int i, bool importMode) {
    if (i > kMaxConstituents) basic::raise_error(basic::kSubscriptOutOfRange);
    std::string name = in.input_item();
    if (!importMode) pd.ChemName(i) = std::move(name);
    // Values an import drops are read as text and never converted: only
    // what is stored must be a number.
    const auto read_value = [&](double& stored) {
        if (importMode) {
            (void)in.input_item();
        } else {
            stored = in.input_number();
        }
    };
    for (const ConstituentValue& value : kConstituentValues) read_value((pd.*value.field)(i));
    (void)in.input_item();
    const int16_t count = read_count(in, kMaxProfilePoints);
    if (!importMode) pd.NumVarIC(i) = count;
    for (int k = 1; k <= count; ++k) {
        read_value(pd.InitConcDeepSedZ(i, k));
        read_value(pd.InitConcDeepSed(i, k));
    }
    ReadWaterFluxSection(in, pd, i, importMode);
    ReadAirFluxSection(in, pd, i, importMode);
}

// The rest of the project is read, so the reading goes on; but the user is
// told what was lost, and the project stays changed, so that a Save that
// writes it without those references is never a surprise.
void report_unread_references(ProjectData& pd, const basic::Status& failure, int record, bool importMode) {
    pd.ProjectChanged = true;
    const std::string in_record = record > 0 ? "record " + std::to_string(record) + ": " : "";
    if (importMode) {
        basic::MsgBox("The references of the imported file could not be read (" + in_record + failure.description() +
                          "). None of them were taken.",
                      basic::OKOnly | basic::Exclamation);
        return;
    }
    basic::MsgBox("The references of the project file could not be read from record " + std::to_string(record) +
                      " on (" + failure.description() +
                      "). The references and field bindings before it were kept; saving the project writes it "
                      "without the rest.",
                  basic::OKOnly | basic::Exclamation);
}

void read_body(basic::InputFile& in, ProjectData& pd, bool importMode, int32_t own_count) {
    (void)in.input_item();
    pd.Version = in.input_item();
    (void)in.input_item();
    pd.HKEndTime = in.input_number();
    pd.HKTimeSteps = in.input_int16();
    pd.HKPrintFreq = in.input_int16();
    pd.HKPrintLayers = in.input_int16();
    pd.HKEnhancedDiff = in.input_number();
    pd.HKEnhancedMixDepth = in.input_int16();
    (void)in.input_item();
    const int32_t count = basic::to_int32(in.input_number()).value();
    if (count < 0) basic::raise_error(basic::kSubscriptOutOfRange);
    pd.NumContaminants = count;
    (void)in.input_item();
    for (int i = 1; i <= count; ++i) read_constituent(in, pd, i, importMode);

    read_section(in, pd, kWaterColumn);
    read_section(in, pd, kMixedSediment);
    read_section(in, pd, kDeepSediment);
    read_section(in, pd, kSystem);
    if (GetVersionNumber(pd).value() >= 4.2) read_section(in, pd, kBioaccumulation);
    for (const DeepProfile& profile : kDeepProfiles) {
        (void)in.input_item();
        const int16_t points = read_count(in, kMaxProfilePoints);
        pd.*profile.count = points;
        for (int k = 1; k <= points; ++k) {
            (pd.*profile.depths)(k) = in.input_number();
            (pd.*profile.values)(k) = in.input_number();
        }
    }
    (void)in.input_item();
    pd.SteadyInflow = in.input_number() == 1 && !importMode;

    int failed_record = 0;
    const basic::Status references = ReadReferences(in, importMode, failed_record);
    if (!references) report_unread_references(pd, references, failed_record, importMode);

    if (importMode) pd.NumContaminants = own_count;
    if (GetVersionNumber(pd).value() < 4.3) {
        const basic::Status converted = ShowFormatChangeWarning(pd, !importMode);
        if (!converted) basic::raise_error(converted.error());
    }
}

}  // namespace

void WriteWaterFluxSection(basic::OutputFile& out, const ProjectData& pd, int i) {
    write_flux_section(out, "# Water Flux Values", pd.WaterFlux(i));
}

void WriteAirFluxSection(basic::OutputFile& out, const ProjectData& pd, int i) {
    write_flux_section(out, "# Air Flux Values", pd.AirFlux(i));
}

void ReadWaterFluxSection(basic::InputFile& in, ProjectData& pd, int i, bool importMode) {
    read_flux_section(in, pd.WaterFlux(i), importMode);
}

void ReadAirFluxSection(basic::InputFile& in, ProjectData& pd, int i, bool importMode) {
    read_flux_section(in, pd.AirFlux(i), importMode);
}

basic::Status write_project(basic::OutputFile& out, ProjectData& pd) {
    return basic::run_guarded([&] { write_body(out, pd); });
}

basic::Status read_project(basic::InputFile& in, ProjectData& pd, bool importMode) {
    const int32_t own_count = pd.NumContaminants;
    const basic::Status st = basic::run_guarded([&] { read_body(in, pd, importMode, own_count); });
    if (!st) {
        if (importMode || pd.NumContaminants < 0) {
            pd.NumContaminants = own_count;
        } else {
            pd.NumContaminants = std::min<int32_t>(pd.NumContaminants, kMaxConstituents);
        }
    }
    return st;
}

basic::Status write_project_file(ProjectData& pd, const std::string& path) {
    return basic::write_file_reported(path,
                                      "Error Writing Sdx File: ", [&](basic::OutputFile& out) { write_body(out, pd); });
}

basic::Status read_project_file(ProjectData& pd, const std::string& path, bool importMode) {
    return basic::read_file_reported(
        path, "Error Reading Sdx File: ", [&](basic::InputFile& in) { return read_project(in, pd, importMode); });
}

bool is_current_format(const std::string& path) {
    std::string first;
    const basic::Status st = basic::run_guarded([&] {
        basic::InputFile in(path);
        first = in.input_item();
    });
    if (!st) return false;
    std::transform(first.begin(), first.end(), first.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return first == "# sedtrace version";
}

}  // namespace sedtrace
