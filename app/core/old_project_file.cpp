#include "app/core/old_project_file.h"

#include "app/core/constituent_data.h"
#include "app/core/record_text.h"
#include "platform/basic/file_guard.h"
#include "platform/basic/number_text.h"
#include "platform/basic/text_trim.h"

namespace sedtrace {
namespace {

constexpr double kMillion = 1000000;

void read_group(basic::InputFile& in, ProjectData& pd, int k, bool skip) {
    const auto shared = [&](double& field) { field = in.input_number(); };
    const auto always = [&](PerConstituent<double>& field) { field(k) = in.input_number(); };
    const auto own = [&](PerConstituent<double>& field) {
        const double value = in.input_number();
        if (!skip) field(k) = value;
    };
    shared(pd.FlowThrough);                    // 1
    shared(pd.CalcValue1);                     // 2
    shared(pd.WaterSurfaceArea);               // 3
    shared(pd.WaterDepth);                     // 4
    always(pd.ContamConcInH2O);                // 5
    always(pd.WaterInflowConc);                // 6
    always(pd.ExternalLoad);                   // 7
    shared(pd.L_contamSedDepth);               // 8
    shared(pd.Z_depthOfMixedLayer);            // 9
    shared(pd.MixedLyrSurfaceArea);            // 10
    own(pd.InitconcMixedLyr);                  // 11, volume-based
    shared(pd.SuspSolidsConcInH2O);            // 12
    shared(pd.CalcSettlingVel);                // 13
    shared(pd.SettlingVelocity);               // 14
    shared(pd.DeepSedPorosity);                // 15
    shared(pd.MixedSedPorosity);               // 16
    shared(pd.DeepSedParticleDen);             // 17
    shared(pd.BurialVelocity);                 // 18
    shared(pd.ResusVelocity);                  // 19
    shared(pd.WghtFracCarbonSolidsInH2O);      // 20
    shared(pd.WghtFracCarbonSolidsInMixed);    // 21
    shared(pd.WghtFracCarbonSolidsInSed);      // 22
    own(pd.DecayCoeffDissContInH2O);           // 23
    own(pd.DecayCoeffPartContInH2O);           // 24
    own(pd.DecayCoeffDissContInMixed);         // 25
    own(pd.DecayCoeffPartContInMixed);         // 26
    own(pd.DecayCoeffDissContInDeepSed);       // 27
    own(pd.DecayCoeffPartContInDeepSed);       // 28
    own(pd.MolecularDiffusivity);              // 29
    shared(pd.WindSpeed);                      // 30
    shared(pd.Tau);                            // 31
    own(pd.DeepSedInitConc);                   // 32, volume-based
    own(pd.HLC);                               // 33
    own(pd.MW);                                // 34
    own(pd.Kow);                               // 35
    const std::string name = in.line_input();  // 36, whole: a name may hold commas
    if (!skip) pd.ChemName(k) = std::string(basic::trim_blanks(name));
    shared(pd.MixedSedParticleDen);  // 37
    own(pd.KdwPartitionCoeff);       // 38
    own(pd.KdmPartitionCoeff);       // 39
    own(pd.KdsPartitionCoeff);       // 40
}

}  // namespace

basic::Status read_old_project(basic::InputFile& in, ProjectData& pd, bool skipConstituents) {
    return basic::run_guarded([&] {
        // A file without a single group is no project.
        if (in.rest_is_blank()) basic::raise_error(basic::kInputPastEndOfFile);
        for (int k = 1; !in.rest_is_blank(); ++k) {
            if (!skipConstituents) {
                reset_constituent(pd, k);
                pd.GroundWaterFlux(k).Clear();
            }
            read_group(in, pd, k, skipConstituents);
            if (!skipConstituents) pd.NumContaminants = k;
        }
    });
}

basic::Status write_old_format(basic::OutputFile& out, const ProjectData& pd, int16_t i) {
    return basic::run_guarded([&] {
        const auto line = [&](double value) { out.print_line(basic::file_number_text(value)); };
        const auto velocity = [&](const char* name, double entered) {
            line(pd.CalcVelocityName == name ? pd.CalcSettlingVel : entered);
        };
        line(pd.FlowThrough);
        line(pd.CalcValue1);
        line(pd.WaterSurfaceArea);
        line(pd.WaterDepth);
        line(pd.ContamConcInH2O(i));
        line(pd.SteadyInflow ? pd.WaterInflowConc(i) : 0.0);
        line(pd.ExternalLoad(i));
        line(pd.L_contamSedDepth);
        line(pd.Z_depthOfMixedLayer);
        line(pd.MixedLyrSurfaceArea);
        line((1 - pd.MixedSedPorosity) * pd.MixedSedParticleDen * kMillion * pd.InitconcMixedLyr(i));
        line(pd.SuspSolidsConcInH2O);
        line(pd.CalcSettlingVel);
        velocity("Vs", pd.SettlingVelocity);
        line(pd.DeepSedPorosity);
        line(pd.MixedSedPorosity);
        line(pd.DeepSedParticleDen);
        velocity("Vbu", pd.BurialVelocity);
        velocity("Vr", pd.ResusVelocity);
        line(pd.WghtFracCarbonSolidsInH2O);
        line(pd.WghtFracCarbonSolidsInMixed);
        line(pd.WghtFracCarbonSolidsInSed);
        line(pd.DecayCoeffDissContInH2O(i));
        line(pd.DecayCoeffPartContInH2O(i));
        line(pd.DecayCoeffDissContInMixed(i));
        line(pd.DecayCoeffPartContInMixed(i));
        line(pd.DecayCoeffDissContInDeepSed(i));
        line(pd.DecayCoeffPartContInDeepSed(i));
        line(pd.MolecularDiffusivity(i));
        line(pd.WindSpeed);
        line(pd.Tau);
        line((1 - pd.DeepSedPorosity) * pd.DeepSedParticleDen * kMillion * pd.DeepSedInitConc(i));
        line(pd.HLC(i));
        line(pd.MW(i));
        line(pd.Kow(i));
        out.print_line(single_line_text(pd.ChemName(i)));
        line(pd.MixedSedParticleDen);
        line(pd.KdwPartitionCoeff(i));
        line(pd.KdmPartitionCoeff(i));
        line(pd.KdsPartitionCoeff(i));
    });
}

basic::Status read_old_project_file(ProjectData& pd, const std::string& path, bool skipConstituents) {
    return basic::read_file_reported(path, "Error Reading Sdx File: ", [&](basic::InputFile& in) {
        return read_old_project(in, pd, skipConstituents);
    });
}

basic::Status write_old_format_input(const ProjectData& pd, const std::string& path, int16_t i) {
    return basic::write_file_reported(
        path, "Error Writing Sdx File: ", [&](basic::OutputFile& out) { return write_old_format(out, pd, i); });
}

}  // namespace sedtrace
