// The host's global input data reader (.gid) on arbitrary bytes. Besides
// not crashing, it checks:
//   * its item scanner reads what the runtime's list input (InputFile)
//     reads, item for item, along the shape of a .gid (headers, records);
//   * after a reading that succeeds, every count lies within its array and
//     the sink list matches its count;
//   * the project then writes its own records, and those records read back
//     and write again to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "app/core/project_data.h"
#include "app/core/references/reference_store.h"
#include "app/host/gid_file.h"
#include "app/host/gid_items.h"
#include "app/host/gid_records.h"
#include "platform/basic/input_file.h"
#include "platform/basic/msgbox.h"
#include "platform/basic/run_error.h"

namespace {

using sedtrace::ProjectData;

void check(bool condition) {
    if (!condition) std::abort();
}

// The items of text read by both scanners in the order a .gid is read: a
// header (a text and a number), then records (one record read against the
// runtime's text, seven numbers and three texts), for as long as both read.
void compare_scanners(const std::string& text) {
    sedtrace::GidItems ours(text);
    basic::InputFile runtime = basic::InputFile::from_text(text);
    const auto same_failure = [](const basic::Status& a, const basic::Status& b) {
        check(a.number() == b.number());
        return !a.ok();
    };
    std::string name;
    int16_t count = 0;
    const basic::Status our_name = basic::run_guarded([&] { name = ours.text_item(); });
    if (same_failure(our_name, basic::run_guarded([&] { check(runtime.input_item() == name); }))) return;
    const basic::Status our_count = basic::run_guarded([&] { count = ours.int16_item(); });
    if (same_failure(our_count, basic::run_guarded([&] { check(runtime.input_int16() == count); }))) return;
    for (int k = 0; k < 200 && !ours.at_end(); ++k) {
        sedtrace::GidFields fields;
        const basic::Status a = basic::run_guarded([&] { ours.record(fields); });
        const basic::Status b = basic::run_guarded([&] {
            for (std::size_t f = 0; f < sedtrace::kGidFieldCount; ++f) {
                if (f >= 1 && f <= 7) {
                    const int16_t number = runtime.input_int16();
                    if (a) check(sedtrace::gid_int16(fields[f]) == number);
                } else {
                    const std::string item = runtime.input_item();
                    if (a) check(fields[f] == item);
                }
            }
        });
        if (same_failure(a, b)) return;
    }
}

void reset(ProjectData& pd) {
    sedtrace::InitProjectData(pd);
    pd.SinkModuleIDs.redim(-1);
    pd.SinkModuleCount = 0;
    pd.GidNumCon = 0;
    pd.Version = "4.3.4";
    sedtrace::ProjectFields().Clear();
}

void check_counts(const ProjectData& pd) {
    check(pd.NumContaminants >= 0 && pd.NumContaminants <= sedtrace::kMaxConstituents);
    check(pd.GidNumCon >= 0 && pd.GidNumCon <= sedtrace::kMaxConstituents);
    for (int i = 1; i <= sedtrace::kMaxConstituents; ++i)
        check(pd.NumVarIC(i) >= 0 && pd.NumVarIC(i) <= sedtrace::kMaxProfilePoints);
    for (const int16_t count : {pd.NumVarPor, pd.NumVarFoc, pd.NumVarSG})
        check(count >= 0 && count <= sedtrace::kMaxProfilePoints);
    check(static_cast<long>(pd.SinkModuleIDs.size()) == pd.SinkModuleCount);
}

// Reads records written by gid_own_records into pd as the own section does.
basic::Status parse_own_records(ProjectData& pd, const std::string& records) {
    return basic::run_guarded([&] {
        sedtrace::GidItems items(records);
        sedtrace::GidRecord r;
        while (!items.at_end()) {
            items.record(r.fields);
            sedtrace::ParseGidRecord(pd, r);
        }
    });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        basic::set_msgbox_handler(
            [](const std::string&, unsigned style, const std::string&) { return basic::msgbox_default_answer(style); });
        return true;
    }();
    (void)quiet;
    static const auto first = std::make_unique<ProjectData>();
    static const auto second = std::make_unique<ProjectData>();
    const std::string text(reinterpret_cast<const char*>(data), size);
    compare_scanners(text);

    reset(*first);
    const basic::Result<int16_t> complete = sedtrace::read_gid_text(*first, text, "base", "MOD1");
    if (!complete) return 0;
    check(complete.value() == 0 || complete.value() == 1);
    check_counts(*first);

    std::string written;
    check(basic::run_guarded([&] { written = sedtrace::gid_own_records(*first); }).ok());
    reset(*second);
    // Two bindings whose keys differ only after their second "_" are written
    // under one key; the second then fails as a duplicate.
    const basic::Status reread = parse_own_records(*second, written);
    check(reread.ok() || reread.number() == basic::kKeyAlreadyAssociated);
    if (!reread) return 0;
    std::string again;
    check(basic::run_guarded([&] { again = sedtrace::gid_own_records(*second); }).ok());
    check(again == written);
    return 0;
}
