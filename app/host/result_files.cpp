#include "app/host/result_files.h"

#include <cmath>
#include <string>
#include <vector>

#include "app/core/engine_exchange/project_folder.h"
#include "app/core/morphometry.h"
#include "app/host/host_failure.h"
#include "app/host/result_text.h"
#include "platform/basic/input_file.h"
#include "platform/basic/number_parse.h"
#include "platform/basic/run_error.h"

namespace sedtrace {
namespace {

constexpr double kWaterDivisor = 1e12;     // the engine's water concentration to g/ml
constexpr double kPoreWaterDivisor = 1e6;  // the mixed layer's pore water to mg/L

int16_t read_sedcon(ProjectData& pd, int16_t c) {
    basic::InputFile in(project_folder(pd) + "sedcon" + std::to_string(c) + ".out");
    long k = 1;
    while (!in.rest_is_blank()) {
        const double time = in.input_number();
        const double conc = in.input_number();
        pd.SedconTime(k) = time;  // a 15,001st record raises 9
        pd.SedconConc(k) = conc;
        ++k;
    }
    return static_cast<int16_t>(k - 1);
}

// A constituent's record and rows in one location block.
std::string constituent_block(const ProjectData& pd, int16_t c, const char* unit, int16_t n,
                              const std::vector<std::string>& rows) {
    std::string text =
        CommaRecord().text(pd.ChemName(c)).text(pd.ChemCASID(c)).text("yr").text(unit).whole(n).whole(0).line();
    for (const std::string& row : rows) text += row;
    return text;
}

// The blocks of every constituent, the same for each receiving module.
struct Blocks {
    std::string total, dissolved;
};

std::string locations(const ProjectData& pd, const char* line3,
                      const std::function<std::string(const std::string&)>& total_record,
                      const std::function<std::string(const std::string&)>& dissolved_record, const Blocks& blocks) {
    std::string text = result_banner(pd, line3);
    text += CommaRecord().whole(2L * pd.SinkModuleCount).line();
    for (int i = 0; i < pd.SinkModuleCount; ++i) {
        const std::string& sink = pd.SinkModuleIDs(i);
        text += total_record(sink) + blocks.total;
        text += dissolved_record(sink) + blocks.dissolved;
    }
    return text;
}

double location_number(const std::string& text) { return basic::parse_number(text).value(); }

std::string wcf_text(ProjectData& pd) {
    Blocks blocks;
    // Without a receiving module nothing is read: the file holds no block.
    for (int16_t c = 1; pd.SinkModuleCount > 0 && c <= pd.NumContaminants; ++c) {
        derive_fractions(pd, c);
        const int16_t n = read_results(pd, c);
        std::vector<std::string> total, dissolved;
        for (int t = 1; t <= n; ++t) {
            const double conc = pd.ResultConcWater(c, t) / kWaterDivisor;
            total.push_back(data_line({pd.ResultTime(c, t), conc}, kResultPattern));
            dissolved.push_back(data_line({pd.ResultTime(c, t), conc * pd.Fdw(c)}, kResultPattern));
        }
        blocks.total += constituent_block(pd, c, "g/ml", n, total);
        blocks.dissolved += constituent_block(pd, c, "g/ml", n, dissolved);
    }
    const double depth = effective_water_depth(pd);
    const auto record = [&](const std::string& sink, const char* medium, bool numbers) {
        CommaRecord r;
        r.text(sink).text(medium).whole(pd.NumContaminants);
        numbers ? r.real(location_number(pd.ModLocX)) : r.text(pd.ModLocX);
        r.text("m");
        numbers ? r.real(location_number(pd.ModLocY)) : r.text(pd.ModLocY);
        return r.text("m").real(depth).text("m").line();
    };
    return locations(
        pd, "(Updated for WCF Spec change 11-29-2002)",
        [&](const std::string& sink) { return record(sink, "Surface Water-Total", true); },
        [&](const std::string& sink) { return record(sink, "Surface Water", false); }, blocks);
}

std::string scf_text(ProjectData& pd) {
    Blocks blocks;
    for (int16_t c = 1; pd.SinkModuleCount > 0 && c <= pd.NumContaminants; ++c) {
        const int16_t m = read_sedcon(pd, c);
        std::vector<std::string> sediment;
        for (int t = 1; t <= m; ++t)
            sediment.push_back(data_line({pd.SedconTime(t), pd.SedconConc(t)}, kSedimentPattern));
        blocks.total += constituent_block(pd, c, "mg/kg", m, sediment);

        derive_fractions(pd, c);
        const int16_t n = read_results(pd, c);
        std::vector<std::string> dissolved;
        for (int t = 1; t <= n; ++t) {
            const double conc = pd.ResultConcMixed(c, t) * pd.Fdpm(c) / kPoreWaterDivisor;
            dissolved.push_back(data_line({pd.ResultTime(c, t), conc}, kSedimentPattern));
        }
        blocks.dissolved += constituent_block(pd, c, "mg/L", n, dissolved);
    }
    const double area = effective_water_area(pd);
    if (area < 0) basic::raise_error(basic::kInvalidProcedureCall);
    const double side = std::sqrt(area);
    const double depth = effective_water_depth(pd);
    const auto record = [&](const std::string& sink, const char* medium, bool numbers) {
        CommaRecord r;
        r.text(sink).text(medium).real(side).text("m").real(side).text("m");
        r.real(pd.Z_depthOfMixedLayer / 100).text("m").whole(pd.NumContaminants);
        numbers ? r.real(location_number(pd.ModLocX)) : r.text(pd.ModLocX);
        r.text("m");
        numbers ? r.real(location_number(pd.ModLocY)) : r.text(pd.ModLocY);
        return r.text("m").real(depth).text("m").line();
    };
    return locations(
        pd, "(Updated for SCF Spec change 11-29-2002)",
        [&](const std::string& sink) { return record(sink, "Sediment", true); },
        [&](const std::string& sink) { return record(sink, "Sediment-Dissolved", false); }, blocks);
}

}  // namespace

void WriteWcfFile(ProjectData& pd) {
    write_result_file(pd, ".wcf", [&] { return wcf_text(pd); });
}

void WriteScfFile(ProjectData& pd) {
    write_result_file(pd, ".scf", [&] { return scf_text(pd); });
}

int16_t ReadSedconOut(ProjectData& pd, int16_t c) {
    int16_t n = 0;
    const basic::Status st = basic::run_guarded([&] { n = read_sedcon(pd, c); });
    if (!st) end_host_run(pd, st);
    return n;
}

}  // namespace sedtrace
