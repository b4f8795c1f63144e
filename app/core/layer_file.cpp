#include "app/core/layer_file.h"

#include <algorithm>
#include <string>

#include "app/core/deep_profiles.h"
#include "platform/basic/format_pattern.h"
#include "platform/basic/file_guard.h"
#include "platform/basic/text_records.h"

namespace sedtrace {
namespace {

constexpr const char* kRowFormat = "0.0000E+00";
constexpr const char* kRule = "    ---------    ---------";
constexpr const char* kWideRule = "    ---------    -------------";

struct LayerProfile {
    int16_t block;
    const char* caption;
    const char* rule;
    int16_t ProjectData::*count;
    PerPoint<double> ProjectData::*depths;
    PerPoint<double> ProjectData::*values;
    double ProjectData::*scalar;
};
const LayerProfile kProfiles[] = {
    {2, "        Z        Porosity is ", kRule, &ProjectData::NumVarPor, &ProjectData::DeepSedPorosityZ,
     &ProjectData::LDeepSedPorosity, &ProjectData::DeepSedPorosity},
    {3, "        Z        FOC is ", kRule, &ProjectData::NumVarFoc, &ProjectData::DeepSedFocZ, &ProjectData::DeepSedFoc,
     &ProjectData::WghtFracCarbonSolidsInSed},
    {4, "        Z        SG is ", kWideRule, &ProjectData::NumVarSG, &ProjectData::DeepSedSpecGravZ,
     &ProjectData::DeepSedSpecGrav, &ProjectData::DeepSedParticleDen},
};

const char* kind_of_caption(const std::string& caption) {
    return caption.find("FIXED") != std::string::npos ? "FIXED" : "VARIABLE";
}

int16_t read_count(basic::InputFile& in) {
    const int16_t count = in.input_int16();
    if (count < 0 || count > kMaxProfilePoints) basic::raise_error(basic::kSubscriptOutOfRange);
    return count;
}

std::string block_header(int16_t block, int16_t count) {
    return basic::print_zones({" " + std::to_string(block) + " ", count});
}

std::string row(double depth, double value) {
    return basic::print_zones({basic::format_pattern(depth, kRowFormat), basic::format_pattern(value, kRowFormat)});
}

void read_body(basic::InputFile& in, ProjectData& pd, bool skip) {
    pd.NumVarPor = 0;
    pd.NumVarFoc = 0;
    pd.NumVarSG = 0;
    (void)in.input_number();  // the first block is the concentration block
    const int16_t n = read_count(in);
    if (!skip) pd.NumVarIC(1) = n;
    const std::string caption = in.line_input();
    if (!skip) pd.LayerFileKind = kind_of_caption(caption);
    (void)in.line_input();
    for (int j = 1; j <= n; ++j) {
        const double z = in.input_number();
        const double value = in.input_number();
        if (skip) continue;
        pd.InitConcDeepSedZ(1, j) = z;
        pd.InitConcDeepSed(1, j) = value;
    }
    if (!skip && n >= 1) pd.DeepSedInitConc(1) = pd.InitConcDeepSed(1, 1);

    while (!in.rest_is_blank()) {
        const int16_t block = in.input_int16();
        if (block == 0) break;
        const LayerProfile* profile = nullptr;
        for (const LayerProfile& p : kProfiles) {
            if (p.block == block) profile = &p;
        }
        if (!profile) {
            (void)in.input_number();  // the count of a block this program has no use for
            continue;
        }
        const int16_t count = read_count(in);
        pd.*profile->count = count;
        const std::string block_caption = in.line_input();
        if (!skip) pd.LayerFileKind = kind_of_caption(block_caption);
        (void)in.line_input();
        for (int k = 1; k <= count; ++k) {
            (pd.*profile->depths)(k) = in.input_number();
            (pd.*profile->values)(k) = in.input_number();
        }
        if (count >= 1) pd.*profile->scalar = (pd.*profile->values)(1);
    }
}

void write_body(basic::OutputFile& out, ProjectData& pd, int16_t i) {
    const bool variable = pd.NumVarIC(1) > 1 || pd.NumVarPor > 1 || pd.NumVarFoc > 1 || pd.NumVarSG > 1;
    const char* kind = variable ? "VARIABLE" : "FIXED";
    give_default_concentration_profile(pd, i);

    std::vector<double> depths{0};
    for (int k = 1; k <= pd.NumVarPor; ++k) depths.push_back(pd.DeepSedPorosityZ(k));
    const auto add_new = [&](double z) {
        if (std::find(depths.begin() + 1, depths.end(), z) == depths.end()) depths.push_back(z);
    };
    for (int k = 1; k <= pd.NumVarSG; ++k) add_new(pd.DeepSedSpecGravZ(k));
    for (int k = 1; k <= pd.NumVarIC(i); ++k) add_new(pd.InitConcDeepSedZ(i, k));
    SortByDepth(depths);

    const auto conc_z = [&](int k) { return pd.InitConcDeepSedZ(i, k); };
    const auto conc = [&](int k) { return pd.InitConcDeepSed(i, k); };
    const int16_t rows = static_cast<int16_t>(depths.size() - 1);
    out.print_line(block_header(1, rows));
    out.print_line(basic::print_zones({"        Z        Concentration is ", kind}));
    out.print_line(kRule);
    for (int j = 1; j <= rows; ++j) {
        const double z = depths[static_cast<std::size_t>(j)];
        const double c = step_lookup(z, conc_z, conc, pd.NumVarIC(i), pd.DeepSedInitConc(i));
        const double p = step_lookup(z, pd.DeepSedPorosityZ, pd.LDeepSedPorosity, pd.NumVarPor, pd.DeepSedPorosity);
        const double g = step_lookup(z, pd.DeepSedSpecGravZ, pd.DeepSedSpecGrav, pd.NumVarSG, pd.DeepSedParticleDen);
        out.print_line(row(z, (1 - p) * g * 1e6 * c));
    }
    for (const LayerProfile& profile : kProfiles) {
        const int16_t count = pd.*profile.count;
        if (count < 1) continue;
        out.print_line(block_header(profile.block, count));
        out.print_line(basic::print_zones({profile.caption, kind}));
        out.print_line(profile.rule);
        for (int k = 1; k <= count; ++k) out.print_line(row((pd.*profile.depths)(k), (pd.*profile.values)(k)));
    }
}

}  // namespace

void SortByDepth(std::vector<double>& list) {
    const std::size_t upper = list.empty() ? 0 : list.size() - 1;
    for (std::size_t p = 1; p < upper; ++p) {
        std::size_t smallest = p;
        for (std::size_t q = p + 1; q <= upper; ++q) {
            if (list[q] < list[smallest]) smallest = q;
        }
        std::swap(list[p], list[smallest]);
    }
}

basic::Status read_layer(basic::InputFile& in, ProjectData& pd, bool skipConstituents) {
    return basic::run_guarded([&] { read_body(in, pd, skipConstituents); });
}

basic::Status write_layer(basic::OutputFile& out, ProjectData& pd, int16_t i) {
    return basic::run_guarded([&] { write_body(out, pd, i); });
}

basic::Status read_layer_file(ProjectData& pd, const std::string& path, bool skipConstituents) {
    return basic::read_file_reported(
        path, "Error Reading Layer File: ", [&](basic::InputFile& in) { read_body(in, pd, skipConstituents); });
}

basic::Status write_layer_file(ProjectData& pd, const std::string& path, int16_t i) {
    return basic::write_file_reported(
        path, "Error Writing Layer File: ", [&](basic::OutputFile& out) { write_body(out, pd, i); });
}

}  // namespace sedtrace
