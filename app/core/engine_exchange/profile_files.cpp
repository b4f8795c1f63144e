#include "app/core/engine_exchange/profile_files.h"

#include "app/core/deep_profiles.h"
#include "app/core/engine_exchange/project_folder.h"
#include "platform/basic/file_guard.h"
#include "platform/basic/number_parse.h"

namespace sedtrace {
namespace {

long long count_items(basic::InputFile& in) {
    in.line_input();
    long long items = 1;
    while (!in.rest_is_blank()) {
        in.skip_number();  // converted by the reading pass
        ++items;
    }
    return items;
}

void read_blocks(basic::InputFile& in, ProjectData& pd, int16_t i, ProfileKind kind, int16_t point_count) {
    const bool sediment = kind == ProfileKind::kSediment;
    DynArray3<double>& conc = sediment ? pd.ProfileConc : pd.PwProfileConc;
    int16_t& time_count = sediment ? pd.ProfileTimeCount(i) : pd.PwProfileTimeCount(i);
    int16_t& start_index = sediment ? pd.ProfileStartIndex(i) : pd.PwProfileStartIndex(i);
    double& max_conc = sediment ? pd.ProfileMaxConc(i) : pd.PwProfileMaxConc(i);
    // Set to 0 and never raised: the start index is the last time holding a
    // positive value, which the animation shows first.
    const double threshold = sediment ? pd.ProfileMax(i) : pd.PwProfileMax(i);
    const double step = pd.ProfileDepthStep(i);

    long t = 0;
    while (!in.rest_is_blank()) {
        ++t;
        bool positive = false;
        const double time = in.input_number();
        pd.ProfileTime(i, t) = time;  // error 9 for a block past the count
        for (long k = 1; k <= point_count + 1; ++k) {
            const double value = in.input_number();
            conc(i, t, k) = value;
            if (!(value > threshold)) continue;
            positive = true;
            if (value > max_conc) max_conc = value;
            if (!sediment) continue;
            const double depth = static_cast<double>(k - 1) * step;
            const double per_mass = (1 - porosity_at(pd, depth)) * specific_gravity_at(pd, depth) * 1e6;
            if (per_mass == 0) basic::raise_error(basic::kDivisionByZero);
            const double mg_kg = value / per_mass;
            if (mg_kg > pd.ProfileMaxMgKg(i)) pd.ProfileMaxMgKg(i) = mg_kg;
        }
        // Counted once the block is whole, so both stay within what was read.
        time_count = static_cast<int16_t>(t);
        if (positive) start_index = time_count;
    }
}

basic::Status read_profile_file(ProjectData& pd, int16_t i, std::string& name, ProfileKind kind) {
    const bool sediment = kind == ProfileKind::kSediment;
    if (name.empty()) name = project_folder(pd) + (sediment ? "profile" : "pwprofile") + std::to_string(i) + ".dat";
    return basic::read_file_reported(
        name, sediment ? "Error Reading profile File: " : "Error Reading pore water profile File: ",
        [&](basic::InputFile& counting) {
            basic::InputFile reading = counting;  // a second position in the same text
            return read_profile(counting, reading, pd, i, kind);
        });
}

}  // namespace

int16_t profile_block_count(long long item_count, int16_t point_count) {
    const long long per_block = static_cast<long long>(point_count) + 2;
    if (per_block == 0) basic::raise_error(basic::kDivisionByZero);
    return basic::to_int16(static_cast<double>(item_count - 3) / static_cast<double>(per_block)).value();
}

basic::Status read_profile(basic::InputFile& counting, basic::InputFile& reading, ProjectData& pd, int16_t i,
                           ProfileKind kind) {
    return basic::run_guarded([&] {
        const long long items = count_items(counting);
        if (kind == ProfileKind::kSediment) {
            pd.ProfileMax(i) = 0;
            pd.ProfileMaxConc(i) = 0;
            pd.ProfileMaxMgKg(i) = 0;
        } else {
            pd.PwProfileMax(i) = 0;
            pd.PwProfileMaxConc(i) = 0;
        }
        pd.ProfileTitle(i) = reading.line_input();
        pd.ProfileTotalYears(i) = reading.input_number();
        pd.ProfilePointCount(i) = reading.input_int16();
        pd.ProfileDepthStep(i) = reading.input_number();
        (kind == ProfileKind::kSediment ? pd.ProfileTimeCount(i) : pd.PwProfileTimeCount(i)) = 0;

        const int16_t point_count = pd.ProfilePointCount(i);
        const int16_t blocks = profile_block_count(items, point_count);
        pd.ProfileTime.redim(i, blocks);
        (kind == ProfileKind::kSediment ? pd.ProfileConc : pd.PwProfileConc).redim(i, blocks, point_count + 1L);
        read_blocks(reading, pd, i, kind, point_count);
    });
}

basic::Status ReadProfileFile(ProjectData& pd, int16_t i, std::string& name) {
    return read_profile_file(pd, i, name, ProfileKind::kSediment);
}

basic::Status ReadPorewaterProfileFile(ProjectData& pd, int16_t i, std::string& name) {
    return read_profile_file(pd, i, name, ProfileKind::kPorewater);
}

}  // namespace sedtrace
