#include "app/core/engine_exchange/bundle_files.h"

#include <cstdio>

#include "app/core/derived_names.h"
#include "app/core/project_file.h"
#include "platform/basic/format_pattern.h"
#include "platform/basic/input_file.h"
#include "platform/basic/output_file.h"

namespace sedtrace {
namespace {

void copy_file(const std::string& source, const std::string& target) {
    const basic::InputFile in(source);
    const basic::Status written = basic::write_file_replacing(target, in.text());
    if (!written) basic::raise_error(written.error());
}

void remove_file(const std::string& path) {
    if (std::remove(path.c_str()) != 0) basic::raise_error(basic::kPathFileAccessError);
}

}  // namespace

basic::Result<std::string> host_output_file_name(const ProjectData& pd) {
    std::string name;
    const basic::Status st = basic::run_guarded([&] { name = pd.CmdArgs(0) + "_" + pd.CmdArgs(4) + ".sdo"; });
    if (!st) return st.error();
    return name;
}

basic::Result<std::string> marker_file_name(const ProjectData& pd) {
    std::string name;
    const basic::Status st = basic::run_guarded([&] { name = pd.CmdArgs(0) + ".sdf"; });
    if (!st) return st.error();
    return name;
}

std::string profile_file_base(std::string_view output_file) { return derived_file_name(output_file, "pro"); }

std::string profile_copy_name(std::string_view output_file, char kind, int i) {
    return derived_file_name(output_file, std::string(1, kind) + basic::format_pattern(i, "00"));
}

std::string input_copy_name(std::string_view output_file) { return derived_file_name(output_file, "sdi"); }

basic::Status copy_profiles_to_bundle(const ProjectData& pd, const std::string& source_folder,
                                      const std::string& output_file, bool remove_sources) {
    return basic::run_guarded([&] {
        for (const auto& [stem, kind] : {std::pair{"profile", 'p'}, std::pair{"pwprofile", 'd'}}) {
            for (int i = 1; i <= pd.NumContaminants; ++i) {
                const std::string source = source_folder + stem + std::to_string(i) + ".dat";
                copy_file(source, profile_copy_name(output_file, kind, i));
                if (remove_sources) remove_file(source);
            }
        }
    });
}

basic::Status write_input_copy(ProjectData& pd, const std::string& output_file) {
    return write_project_file(pd, input_copy_name(output_file));
}

basic::Status write_bundle_marker(const std::string& path) {
    return basic::write_file_replacing(path, "Sedtrace Data File\r\n");
}

}  // namespace sedtrace
